#!/usr/bin/env bash
# The browser test: builds the site (tools/web.sh), has the desktop game play the same scripts
# headless for the traces to compare with, and plays them by mouse in headless Chromium.
#   tests/web/run.sh [DESKTOP_BINARY]      (default build/bin/quorvex, built by tools/test.sh)
# Screenshots (title, lab, conclusion), the page's traces and its console go to
# build-web/browser-test/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
desktop=${1:-build/bin/quorvex}
cache=${QUORVEX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvex-web}
# A version that still runs on Debian's Node 18.
puppeteer=puppeteer-core@24.9.0

tools/web.sh
node_dir=$cache/node
if [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ]; then
  echo "web: installing $puppeteer"
  npm install --prefix "$node_dir" --no-audit --no-fund --omit=dev --loglevel=error "$puppeteer"
fi

out=build-web/browser-test
rm -rf "$out" && mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The page plays experiment 6 from a store that has it open, then reloads and plays on from
# the progress it kept; the desktop does the same with one data folder.
"$desktop" --headless --data-dir "$data" --set IsFirstTime=true --set levelNoSeq=6 \
  --script tests/play/experiment06.play --trace "$out/desktop-experiment06.trace" 2>/dev/null
"$desktop" --headless --data-dir "$data" --script tests/web/reopen.play --trace "$out/desktop-reopen.trace" 2>/dev/null
NODE_PATH=$node_dir/node_modules node tests/web/browser_test.js --site build-web/site --shot-dir "$out" \
  --play tests/play/experiment06.play --expect "$out/desktop-experiment06.trace" \
  --replay tests/web/reopen.play --expect-replay "$out/desktop-reopen.trace"
