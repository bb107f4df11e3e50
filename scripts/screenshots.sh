#!/usr/bin/env bash
# Draws the README's pictures of the menus, the shop, the end of a level and the advert into
# docs/images/: headless (perch screenshot) and in the real window under a virtual display
# (xvfb-run). Run after `bash scripts/play.sh` or `bash scripts/test.sh` has built the game.
set -euo pipefail
cd "$(dirname "$0")/.."
perch=./build/perch
out=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$perch" ] || { echo "screenshots.sh: build the game first (bash scripts/play.sh)"; exit 1; }

# One picture of a scene after a script: NAME SCENE SCRIPT-LINES... (at SIZE, 720x1280 unless set)
shot() {
  local name=$1 scene=$2
  shift 2
  printf '%s\n' "$@" > "$work/$name.script"
  "$perch" screenshot --scene "$scene" --size "${SIZE:-720x1280}" --script "$work/$name.script" -o "$out/$name.png" 2>/dev/null
  echo "wrote $out/$name.png"
}

fresh=("prefs clear" "prefs text SelectedBird Default" "prefs text SelectedItem DefaultItem")
# The first level won with three stars: its stick on its place, the bird tapped when the stored
# solution taps it (the level's tapFrame, counted from the level's start).
win=("${fresh[@]}" "scene Theme01" "frames 3" "place 1/Stick1 3 3" "frames 35" "tap 0 5")

shot title MainMenu "${fresh[@]}" "prefs int OwnedCoins 175" "frames 2"
shot map MainMenu "${fresh[@]}" "prefs int ProgressedLevel 5" "prefs int LevelStarsTheme011 3" \
  "prefs int LevelStarsTheme012 2" "prefs int LevelStarsTheme013 3" "prefs int LevelStarsTheme014 1" \
  "prefs int LevelStarsTheme015 3" "frames 2" "press LevelsBtn" "frames 3" "tap Theme01/9" "frames 8"
shop=("${fresh[@]}" "prefs int OwnedCoins 120" "frames 2" "press ShopBtn" "frames 12")
shot shop-birds MainMenu "${shop[@]}"
# A purchase asks first: the panel with the entry's picture, its price and the balance after.
shot shop-purchase MainMenu "${shop[@]}" "tap CoolBlueJay" "frames 12"
shot shop-birds-bought MainMenu "${shop[@]}" "tap CoolBlueJay" "frames 12" "tap BuyButton" "frames 12" "tap RedEyedFalcon" "frames 30"
shot shop-hats MainMenu "${shop[@]}" "press ItemsTab" "frames 12"
shot shop-hats-bought MainMenu "${shop[@]}" "press ItemsTab" "frames 12" "tap TopHat" "frames 12" "tap BuyButton" "frames 12"
shot options-on MainMenu "${fresh[@]}" "frames 2" "press OptionsBtn" "frames 12"
shot options-off MainMenu "${fresh[@]}" "frames 2" "press OptionsBtn" "frames 2" "press MusicBtn" "press SoundsBtn" \
  "press VibrationBtn" "frames 12"
shot end-celebration Theme01 "${win[@]}" "frames 136"
# A level of theme 13 with its pieces, and the Hint control's ghost on a level of theme 5.
level=("${fresh[@]}" "prefs int StartIndex 1" "prefs int ProgressedLevel 299")
shot theme13 Theme13 "${level[@]}" "prefs text SelectedLevel 9" "prefs text SelectedTheme Theme13" "scene Theme13" "frames 10"
# One level of a few other themes (their first level with pieces, after the opening has gone).
for t in 02 05 09 20; do
  shot "theme$t" "Theme$t" "${level[@]}" "prefs text SelectedLevel 3" "prefs text SelectedTheme Theme$t" "scene Theme$t" "frames 10"
done
shot hint Theme05 "${level[@]}" "prefs text SelectedLevel 13" "prefs text SelectedTheme Theme05" "scene Theme05" "frames 10" \
  "press HintButton" "frames 30"
# Other screens: a phone upright and turned on its side (at twice its points), a tablet.
SIZE=780x1688 shot phone-level Theme20 "${level[@]}" "prefs text SelectedLevel 6" "prefs text SelectedTheme Theme20" "scene Theme20" "frames 10"
SIZE=780x1688 shot phone-shop MainMenu "${shop[@]}" "tap CoolBlueJay" "frames 12" "tap BuyButton" "frames 12"
SIZE=1688x780 shot phone-turned-won Theme01 "${win[@]}" "seconds 4"
SIZE=1024x768 shot tablet-map MainMenu "${fresh[@]}" "prefs int ProgressedLevel 17" "prefs int LevelStarsTheme021 3" \
  "prefs int LevelStarsTheme022 2" "frames 2" "press LevelsBtn" "frames 3" "press Next" "frames 3"
# Lost: the bird tapped with the stick left where it lies falls onto the spikes.
shot end-lost Theme01 "${fresh[@]}" "scene Theme01" "frames 3" "tap 0 5" "seconds 5"
shot advert Theme01 "${win[@]}" "seconds 3" "tap AdCoinButton" "frames 30"

# The real window, 450 x 800 points, then turned to landscape in the middle of a level (the board
# is fitted to the new shape at once).
printf '%s\n' "${win[@]}" "frames 3" "screenshot $out/window-level.png" "frames 200" \
  "tap AdCoinButton" "frames 30" "screenshot $out/window-advert.png" "advert close" "frames 2" \
  "prefs int ProgressedLevel 5" "scene Theme01" "frames 20" "resize 1280 720" "frames 3" \
  "screenshot $out/window-landscape.png" > "$work/window.script"
SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1920x1080x24' "$perch" --save-dir "$work/save" --script "$work/window.script" \
  > "$work/window.log" 2>&1 || { cat "$work/window.log"; exit 1; }
echo "wrote $out/window-level.png, $out/window-advert.png, $out/window-landscape.png"
