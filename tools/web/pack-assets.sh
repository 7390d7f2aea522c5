#!/usr/bin/env bash
# Packs an asset folder for the page, as two packages mounted at /assets: "first" (pictures,
# fonts, texts and the sounds of the screens before an experiment: what the title needs) and
# "sounds" (every other sound, fetched while the title shows).
#   tools/web/pack-assets.sh ASSET_DIR SITE_DIR
set -euo pipefail
assets=$1
site=$(realpath -m "$2")
mkdir -p "$site"
packager=${EMSCRIPTEN_ROOT:-/usr/share/emscripten}/tools/file_packager.py
# Played on the splash, title and selection screens.
first_sounds=("MAIN SCREEN.mp3" "LEVEL SCREEN.mp3" "Quorvex.mp3" "other button.mp3" "playbutton.mp3"
  "play button.mp3" "Sparkling.m4a")

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/first" "$stage/sounds"
cp -a "$assets"/. "$stage/first/"
(cd "$stage/first" && find . -type f \( -name '*.mp3' -o -name '*.m4a' -o -name '*.wav' \) -print0 |
  while IFS= read -r -d '' f; do
    keep=0
    for s in "${first_sounds[@]}"; do [ "$f" = "./$s" ] && keep=1; done
    if [ $keep -eq 0 ]; then mkdir -p "$stage/sounds/$(dirname "$f")" && mv "$f" "$stage/sounds/$f"; fi
  done)
for pkg in first sounds; do
  (cd "$stage" && python3 "$packager" "$site/$pkg.data" --preload "$pkg@/assets" \
    --js-output="$site/$pkg.js" > /dev/null 2> >(grep -v "Remember to build" >&2))
done
