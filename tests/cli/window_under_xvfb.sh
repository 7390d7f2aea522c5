#!/usr/bin/env bash
# The game in a real window on a virtual display: it opens, draws its first screens, and a
# screenshot of the display is not blank. Skipped (exit 77) where Xvfb or ImageMagick is missing.
# Usage: window_under_xvfb.sh QUORVEX_BINARY
set -uo pipefail
bin=$1
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
command -v import >/dev/null || { echo "SKIP: ImageMagick import is not installed"; exit 77; }
[ -d "$(dirname "$bin")/Resources" ] || { echo "SKIP: no asset folder next to $bin"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# In the sanitizer build: the X and GL libraries (dbus, Mesa's drivers) keep a few blocks to
# the end, which the leak checker would count against the game. Our own code's leaks are
# checked by the headless tests; here only memory errors count.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Inside the display: start the game, give it time for the splash and the title, photograph the
# whole screen, then ask it to quit (SDL turns SIGTERM into a quit request).
cat >"$work/inner.sh" <<INNER
"$bin" --window 1024x768 --data-dir "$work/data" --trace "$work/trace" 2>"$work/err" &
game=\$!
sleep 4
import -window root "$work/screen.png"
kill -TERM \$game
wait \$game
echo \$? >"$work/code"
INNER
timeout 20 xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inner.sh" || { cat "$work/err" >&2; echo "FAIL: xvfb-run"; exit 1; }

[ "$(cat "$work/code")" = 0 ] || { cat "$work/err" >&2; echo "FAIL: the game exited with $(cat "$work/code")"; exit 1; }
grep -q ' scene HelloWorld$' "$work/trace" || { echo "FAIL: the title screen never came"; exit 1; }
colours=$(identify -format '%k' "$work/screen.png")
[ "$colours" -gt 16 ] || { echo "FAIL: the screen is nearly blank ($colours colours)"; exit 1; }
echo "ok: window shows the game ($colours colours)"
