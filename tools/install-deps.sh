#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build, the assets and the tests need
# (tools/web.sh adds what the web build needs).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev libsqlite3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox libsox-fmt-mp3 lame festival festvox-us-slt-hts espeak-ng
  fonts-dejavu-core fonts-liberation2 fonts-comic-neue
  xvfb xauth imagemagick python3
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev file xdotool
  chromium
)
# Node for the browser test: Debian's, unless a Node is there already (from elsewhere, with npm).
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
