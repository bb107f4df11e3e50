#!/usr/bin/env bash
# Builds the game's libraries for the web, from Debian's source packages, into PREFIX:
#   libraries.sh PREFIX WORKDIR
# SDL2 (only the parts the game uses), Box2D, SQLite (the amalgamation, made on this machine
# and compiled with emcc), FreeType and SDL2_ttf, SDL2_image (its own PNG reader and writer,
# so no libpng or zlib); the header-only nlohmann-json and CLI11 are copied in. Emscripten's own
# OpenAL stands in for OpenAL Soft. Every library is static.
set -euo pipefail
prefix=$1
work=$2
here="$(cd "$(dirname "$0")" && pwd)"
jobs=${PERCH_WEB_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The versions of the packages the native build links, so both builds share their libraries.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
bash "$here/sources.sh" "$work" \
  "$(source_of libsdl2-dev)" "$(source_of libbox2d-dev)" "$(source_of libsqlite3-dev)" \
  "$(source_of libfreetype-dev)" "$(source_of libsdl2-ttf-dev)" "$(source_of libsdl2-image-dev)"
src="$work/src"
mkdir -p "$prefix/include" "$prefix/lib"

# Flags of every library: optimised, wasm exceptions (as the game), no fused multiply-add.
common_flags="-O2 -fwasm-exceptions -ffp-contract=off"
cmake_build() {  # NAME SOURCE-DIR CMAKE-OPTIONS...
  local name=$1 dir=$2
  shift 2
  echo "web: building $name"
  emcmake cmake -S "$dir" -B "$work/build/$name" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$common_flags" -DCMAKE_CXX_FLAGS="$common_flags" "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -30 "$work/$name.configure.log"; return 1; }
  cmake --build "$work/build/$name" -j"$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -30 "$work/$name.build.log"; return 1; }
  cmake --install "$work/build/$name" >/dev/null
}

# SDL2's configure checks are recorded for the versions at hand (see the file); others run them all.
sdl_checks=()
recorded="$here/sdl2-checks-$(dpkg-query -W -f='${source:Version}' libsdl2-dev)-emscripten-$(emcc -dumpversion).cmake"
[ -f "$recorded" ] && sdl_checks=(-C "$recorded")
cmake_build sdl2 "$src/libsdl2" "${sdl_checks[@]}" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
  -DSDL_SENSOR=OFF -DSDL_LOADSO=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_LOCALE=OFF

cmake_build box2d "$src/box2d" \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite: Debian's source is the full tree; its amalgamation is made with the host's compiler.
if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  echo "web: building sqlite3"
  mkdir -p "$work/build/sqlite3"
  (
    cd "$work/build/sqlite3"
    [ -f sqlite3.c ] || { "$src/sqlite3/configure" >configure.log 2>&1 && make -j"$jobs" sqlite3.c >make.log 2>&1; }
    # One thread, no extension loading: the browser has neither.
    emcc $common_flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
      -c sqlite3.c -o sqlite3.o
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$prefix/include/"
  )
fi

cmake_build freetype "$src/freetype" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON

cmake_build sdl2-ttf "$src/libsdl2-ttf" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON

cmake_build sdl2-image "$src/libsdl2-image" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF

# Header-only libraries: Debian's headers, copied (the web compiler never sees /usr/include).
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/include/CLI "$prefix/include/"
