#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_image, SDL2_ttf with freetype, SDL2_mixer,
# SQLite, pugixml) for WebAssembly from Debian's own sources, once, into a cache outside the
# source tree: $1 (the cache folder) gets src/, build/ and prefix/{include,lib}. A library
# whose stamp is there is not built again.
set -euo pipefail
cache=$1
jobs=${2:-$(nproc)}
# Bump when a recipe below changes, so caches built by an older one are redone.
recipe=1
src=$cache/src
work=$cache/build
prefix=$cache/prefix
mkdir -p "$src" "$work" "$prefix/lib" "$prefix/include"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Debian's source packages and what they unpack into.
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 pugixml)

built() { [ -f "$cache/stamp-$1-$recipe" ]; }
mark() { touch "$cache/stamp-$1-$recipe"; }

# The unpacked source folder of a Debian source package, fetched with apt-get source.
source_dir() {
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -q --download-only "$pkg" >/dev/null 2>&1) ||
      { echo "web: cannot fetch the Debian source of $pkg (is there a deb-src entry?)" >&2; exit 1; }
    local dsc
    dsc=$(ls "$src"/"${pkg}"_*.dsc | sort | tail -1)
    (cd "$src" && dpkg-source -x --skip-patches "$dsc" >/dev/null 2>&1)
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  fi
  echo "$dir"
}

# emcmake with what every library here wants: static, release, found in our prefix.
cmake_lib() {
  local name=$1 dir=$2
  shift 2
  rm -rf "$work/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
}

step() { echo "web: building $1 for WebAssembly"; }

# A library built with CMake from a Debian source package, unless it already is.
cmake_recipe() {
  local name=$1 title=$2 pkg=$3
  shift 3
  built "$name" && return 0
  step "$title"
  cmake_lib "$name" "$(source_dir "$pkg")" "$@"
  mark "$name"
}

build_sdl2() {
  cmake_recipe sdl2 SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_sdl2_image() {
  cmake_recipe sdl2-image SDL2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_GIF=OFF
}

build_freetype() {
  cmake_recipe freetype freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_recipe sdl2-ttf SDL2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
}

build_sdl2_mixer() {
  cmake_recipe sdl2-mixer SDL2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
}

build_pugixml() {
  cmake_recipe pugixml pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
}

build_sqlite() {
  built sqlite && return 0
  step SQLite
  # The source tree makes its one-file amalgamation with host tools (tclsh and two small
  # generators); only that file is compiled for WebAssembly.
  dir=$(source_dir sqlite3)
  rm -rf "$work/sqlite" && mkdir -p "$work/sqlite"
  (cd "$work/sqlite" && "$dir/configure" --disable-tcl >"$work/sqlite.log" 2>&1 &&
    make -j "$jobs" sqlite3.c >>"$work/sqlite.log" 2>&1) || { tail -30 "$work/sqlite.log" >&2; exit 1; }
  (cd "$work/sqlite" &&
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$work/sqlite.log" 2>&1 &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o &&
    cp sqlite3.h "$prefix/include/") || { tail -30 "$work/sqlite.log" >&2; exit 1; }
  mark sqlite
}

# The source packages are fetched one at a time (apt-get holds a lock), then the libraries
# build side by side: configuring is mostly serial, so this is what makes it fast on two cores.
for pkg in "${packages[@]}"; do source_dir "$pkg" >/dev/null; done
together() {
  local pids=() failed=0
  for f in "$@"; do "$f" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  [ $failed -eq 0 ] || { echo "web: a library failed to build (logs in $work)" >&2; exit 1; }
}
together build_sdl2 build_freetype build_pugixml build_sqlite
together build_sdl2_image build_sdl2_ttf build_sdl2_mixer
