#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere, and plays from there:
# the installed program finds its assets beside itself wherever the tree is.
#   bash moved_tree_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" --install "$build" --prefix "$work/first" > /dev/null
mv "$work/first" "$work/moved"
[ ! -e "$work/first" ]
for f in bin/perch share/perch/assets/scenes/build.json share/perch/fonts/DejaVuSans.ttf \
         share/applications/example.perch_game.Perch.desktop share/icons/hicolor/256x256/apps/perch.png \
         share/metainfo/example.perch_game.Perch.metainfo.xml share/doc/perch/copyright; do
  [ -e "$work/moved/$f" ] || { echo "the installed tree lacks $f" >&2; exit 1; }
done
if grep -rqF "$work/first" "$work/moved"; then echo "the installed tree names the prefix it was installed to" >&2; exit 1; fi
bash "$here/play_from.sh" "$work/moved/bin/perch" "$work/title.png"

# Without its assets the program says where it looked, and stops.
mv "$work/moved/share/perch/assets" "$work/elsewhere"
if "$work/moved/bin/perch" script /dev/null > "$work/out.txt" 2>&1; then
  echo "the program ran without its assets" >&2; exit 1
fi
grep -qF "$work/moved/share/perch/assets" "$work/out.txt" || { cat "$work/out.txt" >&2; exit 1; }
grep -qF -- "--assets DIR" "$work/out.txt" || { cat "$work/out.txt" >&2; exit 1; }
PERCH_ASSETS="$work/elsewhere" "$work/moved/bin/perch" script /dev/null --save-dir "$work/save2"
echo "without its assets the program names where it looked; PERCH_ASSETS finds them elsewhere"
