#!/usr/bin/env bash
# Plays level 1 by its stored solution with the program at PROGRAM (exit 0, three stars, 50 coins)
# and draws the title into OUT.png, from a folder that is neither the build nor the checkout.
#   bash play_from.sh PROGRAM OUT.png
set -euo pipefail
program=$1
picture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The level's stored solution as the program itself writes it: the whole game's script up to level 2.
"$program" levels script | sed '/^# Level 2/,$d' > level1.script
echo 'dump prefs' >> level1.script
out=$("$program" script level1.script --save-dir "$work/save")
echo "$out" | tail -1
echo "$out" | grep -q '"LevelStarsTheme011":3' || { echo "level 1 was not won with three stars" >&2; exit 1; }
echo "$out" | grep -q '"OwnedCoins":50' || { echo "level 1 did not pay 50 coins" >&2; exit 1; }
"$program" screenshot --scene MainMenu -o "$picture"
[ -s "$picture" ] || { echo "no title picture" >&2; exit 1; }
echo "played level 1 and drew the title with $program"
