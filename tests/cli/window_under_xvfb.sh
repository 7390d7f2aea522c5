#!/usr/bin/env bash
# The game in a real window on a virtual display. Skipped (exit 77) where Xvfb, ImageMagick or
# xdotool is missing.
#   title: it opens, draws its first screens, and a screenshot of the display is not blank;
#   demo:  a demo plays in real time, a key press ends it, and the game goes on at the title on
#          the child's own settings, which the demo never touched;
#   lost-display: the display goes away under the running game, which ends (Xlib exits it)
#          without a crash or a memory error on the way out.
# Usage: window_under_xvfb.sh QUORVEX_BINARY [title|demo|lost-display]
set -uo pipefail
bin=$1
case_name=${2:-title}
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
command -v import >/dev/null || { echo "SKIP: ImageMagick import is not installed"; exit 77; }
[ -d "$(dirname "$bin")/Resources" ] || { echo "SKIP: no asset folder next to $bin"; exit 77; }
if [ "$case_name" = demo ]; then
    command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
    [ -f "$(dirname "$bin")/Resources/play/experiment06.play" ] || { echo "SKIP: no demo of experiment 6"; exit 77; }
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# In the sanitizer build: the X and GL libraries (dbus, Mesa's drivers) keep a few blocks to
# the end, which the leak checker would count against the game. Our own code's leaks are
# checked by the headless tests; here only memory errors count.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

if [ "$case_name" = lost-display ]; then
    command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
    display=":$((RANDOM % 400 + 600))"
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    server=$!
    for i in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    DISPLAY=$display "$bin" --window 1024x768 --data-dir "$work/data" --trace "$work/trace" 2>"$work/err" &
    game=$!
    for i in $(seq 200); do grep -q ' scene HelloWorld$' "$work/trace" 2>/dev/null && break; sleep 0.1; done
    kill -TERM "$server"
    wait "$server"
    ( sleep 20; kill -KILL "$game" 2>/dev/null ) &
    wait "$game"
    code=$?
    grep -q ' scene HelloWorld$' "$work/trace" || { cat "$work/err" >&2; echo "FAIL: the title never came"; exit 1; }
    if [ "$code" -ge 128 ] || grep -q -e 'Sanitizer' -e 'double free' -e 'corrupted' "$work/err"; then
        cat "$work/err" >&2
        echo "FAIL: the game crashed when the display went away (exit $code)"
        exit 1
    fi
    echo "ok: the game ends with $code when the display goes away"
    exit 0
fi

# Inside the display: start the game, give it time, photograph the whole screen (or, for the
# demo, press a key once it is on the list), then ask it to quit (SDL turns SIGTERM into a quit
# request).
if [ "$case_name" = demo ]; then
    start="--demo 6"
    # Real time runs slow on a busy machine: wait for the list, press, wait for the title.
    until_seen="for i in \$(seq 200); do [ \$(cat $work/trace 2>/dev/null | grep -c \"\$1\") -ge \$2 ] && break; sleep 0.1; done"
    act="seen() { $until_seen; }; seen ' scene LevelScreen\$' 1
xdotool search --sync --name Quorvex windowfocus --sync key space
seen ' scene HelloWorld\$' 2"
else
    start=""
    act="sleep 4; import -window root \"$work/screen.png\""
fi
cat >"$work/inner.sh" <<INNER
"$bin" $start --window 1024x768 --data-dir "$work/data" --trace "$work/trace" 2>"$work/err" &
game=\$!
$act
kill -TERM \$game
wait \$game
echo \$? >"$work/code"
INNER
timeout 50 xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inner.sh" || { cat "$work/err" >&2; echo "FAIL: xvfb-run"; exit 1; }
fail() { cat "$work/err" >&2; echo "FAIL: $*"; exit 1; }

[ "$(cat "$work/code")" = 0 ] || fail "the game exited with $(cat "$work/code")"
if [ "$case_name" = demo ]; then
    scenes=$(awk '$2 == "scene" { print $3 }' "$work/trace" | tr '\n' ' ')
    # The demo reached the list in real time; the key then started the game again, at the title.
    [ "$scenes" = "SplashScreen HelloWorld LevelScreen SplashScreen HelloWorld " ] || fail "scenes: $scenes"
    grep -q ' store levelNoSeq 1$' "$work/trace" || fail "the child's own first launch did not follow the demo"
    echo "ok: a key ends the demo and the game goes on at the title"
    exit 0
fi
grep -q ' scene HelloWorld$' "$work/trace" || fail "the title screen never came"
colours=$(identify -format '%k' "$work/screen.png")
[ "$colours" -gt 16 ] || fail "the screen is nearly blank ($colours colours)"
echo "ok: window shows the game ($colours colours)"
