#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/: index.html with its WebAssembly module,
# and the assets in two packages, the first screens' (loaded before the title) and the
# experiments' sounds (loaded while the title shows). Serve the folder with
#   python3 -m http.server -d build-web/site
# Installs what is missing (apt-get, as root or with sudo) and builds the libraries once into
# $QUORVEX_WEB_CACHE (default ~/.cache/quorvex-web).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cache=${QUORVEX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvex-web}
jobs=$(nproc)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
missing=()
for p in emscripten dpkg-dev tcl; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The libraries are built from Debian's sources, which need a deb-src entry for the same suites.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; then
  echo "web: adding Debian's source packages to apt"
  list=$(grep -h '^URIs:\|^Suites:\|^Components:\|^Signed-By:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -4 || true)
  if [ -n "$list" ]; then
    printf 'Types: deb-src\n%s\n' "$list" | $sudo tee /etc/apt/sources.list.d/quorvex-deb-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/quorvex-deb-src.list >/dev/null
  fi
  $sudo apt-get update -q
fi

tools/web/build-libs.sh "$cache" "$jobs"

# The assets are the desktop build's, built from Resources/ by its asset target.
assets=${QUORVEX_WEB_ASSETS:-}
if [ -z "$assets" ]; then
  tools/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target assets -j "$jobs"
  assets=$root/build/bin/Resources
fi

# Warnings do not stop this build even in CI: the desktop build (GCC) is where the code is kept
# clean, and Clang finds a few more that are not worth breaking every change over.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEX_WEB_PREFIX="$cache/prefix" \
  -DQUORVEX_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build build-web -j "$jobs"
tools/web/pack-assets.sh "$assets" build-web/site
echo "web: built build-web/site ($(du -sb build-web/site | cut -f1) bytes); serve it with python3 -m http.server -d build-web/site"
