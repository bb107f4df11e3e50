#!/usr/bin/env bash
# Fetches Debian source packages without touching /etc/apt: a private APT_CONFIG whose source
# lines are the machine's own apt sources turned from binary ("deb") into source ("deb-src").
#   sources.sh WORKDIR PACKAGE=VERSION...
# Each package is unpacked under WORKDIR/src/PACKAGE (the exact version when the archive still
# has it, else the newest one it has).
set -euo pipefail
work=$1
shift
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$work/src"

# One-line sources: "deb [opts] uri suite comps" becomes "deb-src ...".
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
# deb822 sources: the "Types:" field gains or becomes deb-src.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done

cat >"$apt_dir/apt.conf" <<EOF
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
EOF
export APT_CONFIG="$apt_dir/apt.conf"
if [ ! -f "$apt_dir/updated" ]; then
  apt-get update -qq -o APT::Get::List-Cleanup=0 >/dev/null
  touch "$apt_dir/updated"
fi

for spec in "$@"; do
  name=${spec%%=*}
  [ -d "$work/src/$name" ] && continue
  mkdir -p "$work/fetch/$name"
  (
    cd "$work/fetch/$name"
    if ! apt-get source -qq "$spec" >/dev/null 2>&1; then
      echo "web: $spec is not in the archive any more; taking the newest $name" >&2
      apt-get source -qq "$name" >/dev/null
    fi
  )
  dir=$(find "$work/fetch/$name" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$dir" "$work/src/$name"
  rm -rf "$work/fetch/$name"
done
