#!/usr/bin/env bash
# Makes the Debian package of the game from the release build (build/, built first if need be):
# build/package/perch_VERSION_ARCH.deb, its dependencies read from the libraries the program links.
# Then checks it: the desktop entry and the AppStream file are validated, lintian reads the
# package, and the game is unpacked into a temporary root (dpkg -x) and plays level 1 from there.
#   bash scripts/package.sh            make and check the package
#   bash scripts/package.sh --install  also install it on this machine (apt-get, as root or sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh dpkg-dev file desktop-file-utils appstream lintian
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)" --target perch
rm -rf build/package
cpack --config build/CPackConfig.cmake > build/cpack.log || { cat build/cpack.log; exit 1; }
deb=$(ls build/package/perch_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends

echo "validating the desktop entry and the AppStream file"
desktop-file-validate packaging/example.perch_game.Perch.desktop
appstreamcli validate --no-net --explain build/packaging/example.perch_game.Perch.metainfo.xml

echo "lintian:"
# (Run as root here; lintian says so and goes on.)
lintian --info --display-info --pedantic --allow-root "$deb" | tee build/package/lintian.txt
if grep -qE '^[EW]:' build/package/lintian.txt; then
  echo "lintian reports errors or warnings (build/package/lintian.txt)" >&2
  exit 1
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  bash tests/install/play_from.sh "$root/usr/games/perch" "$root/title.png"

if [ "${1:-}" = "--install" ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get install -y "./$deb"
fi
