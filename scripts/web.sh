#!/usr/bin/env bash
# Builds the game for the web and serves it on this machine:
#   bash scripts/web.sh [--build-only] [--port N]
# Installs what is missing (Debian's emscripten, binaryen and chromium; the browser tests' npm
# package), builds the web libraries once into a cache folder outside the clone (kept per
# version: PERCH_WEB_CACHE, else $XDG_CACHE_HOME/perch-web or ~/.cache/perch-web), builds the game
# into build-web/site and serves that folder on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=${PERCH_WEB_PORT:-8080}
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "web.sh: unknown argument $1 (expected --build-only or --port N)" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/setup.sh emscripten binaryen chromium dpkg-dev tcl fonttools
command -v npm >/dev/null || bash scripts/setup.sh npm
export NODE_PATH=/usr/share/nodejs
jobs=${PERCH_WEB_JOBS:-$(nproc)}
export PERCH_WEB_JOBS=$jobs

# The browser tests' driver, from the npm registry (it never downloads a browser).
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  echo "web: installing puppeteer-core"
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

# The libraries: one folder per set of versions and per recipe.
cache=${PERCH_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/perch-web}
versions="emscripten=$(emcc -dumpversion)"
for p in libsdl2-dev libbox2d-dev libsqlite3-dev libfreetype-dev libsdl2-ttf-dev libsdl2-image-dev; do
  versions+=" $(dpkg-query -W -f='${source:Package}=${source:Version}' "$p")"
done
recipe=$(cat scripts/web/*.sh scripts/web/*.cmake | sha256sum | cut -c1-12)
key=$(echo "$versions $recipe" | sha256sum | cut -c1-16)
prefix="$cache/libs-$key"
if [ ! -f "$prefix/done" ]; then
  echo "web: building the libraries into $prefix ($versions)"
  work="$cache/work-$key"
  rm -rf "$prefix" "$work"
  bash scripts/web/libraries.sh "$prefix" "$work"
  echo "$versions" >"$prefix/done"
  rm -rf "$work"
fi

# The game.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DPERCH_WEB_PREFIX="$prefix" >/dev/null
cmake --build build-web -j"$jobs"
echo "web: the game is in build-web/site"

if [ $serve -eq 1 ]; then
  exec node web/serve.mjs build-web/site "$port"
fi
