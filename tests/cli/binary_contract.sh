#!/usr/bin/env bash
# The shipped binary's contract, run as a child runs it from a shell: exit codes, messages,
# byte-for-byte repeatable headless traces of the real game, and a headless screenshot.
# Usage: binary_contract.sh QUORVEX_BINARY CASE
set -uo pipefail
bin=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
assets="$(dirname "$bin")/Resources"
fail() { echo "FAIL: $*" >&2; exit 1; }
needs_assets() { [ -d "$assets" ] || { echo "SKIP: no asset folder at $assets"; exit 77; }; }

case "$case_name" in
bad-script-line)
    printf 'wait 1\n# a comment\ntap 512\nwait 1\n' >"$work/bad.play"
    "$bin" --headless --script "$work/bad.play" --data-dir "$work/data" --trace "$work/trace" 2>"$work/err"
    code=$?
    [ "$code" -eq 2 ] || fail "exit $code, expected 2"
    grep -q "bad.play:3: 'tap' takes 2 numbers, got 1" "$work/err" || fail "message: $(cat "$work/err")"
    [ ! -e "$work/trace" ] || fail "the run started despite the bad line"
    ;;
bad-option)
    for args in "--set Music=1" "--window big" "--no-such-option" "--script $work/missing.play"; do
        # shellcheck disable=SC2086
        "$bin" --headless $args 2>"$work/err"
        code=$?
        [ "$code" -eq 2 ] || fail "$args: exit $code, expected 2"
        [ -s "$work/err" ] || fail "$args: no message"
    done
    ;;
help)
    "$bin" --help >"$work/out" || fail "--help exit $?"
    for word in --headless --script --trace-log --set --seed --window "drag X1 Y1 X2 Y2" host-video-shown \
        "dump FILE" "Exit status" --unlock --demo --captions --verbose "first launch"; do
        grep -q -- "$word" "$work/out" || fail "--help does not mention $word"
    done
    "$bin" --version | grep -q '^quorvex [0-9]' || fail "--version"
    ;;
repeatable-trace)
    needs_assets
    printf 'wait 1.5\ntap 512 384\nwait 1\ndrag 200 200 600 300\nback\nbackground\nforeground\nwait 2\n' >"$work/s.play"
    for run in a b; do
        "$bin" --headless --script "$work/s.play" --trace "$work/$run" --trace-log --data-dir "$work/data-$run" \
            --seed 3 2>/dev/null || fail "run $run exit $?"
    done
    cmp -s "$work/a" "$work/b" || { diff "$work/a" "$work/b" | head -20 >&2; fail "traces differ"; }
    grep -q '^0.000 scene SplashScreen$' "$work/a" || fail "no splash at 0.000: $(head -5 "$work/a")"
    grep -q ' scene HelloWorld$' "$work/a" || fail "no title screen after the splash"
    grep -q '^0.000 store levelNoSeq 1$' "$work/a" || fail "first launch does not store levelNoSeq 1"
    # A second launch on the same data keeps the progress.
    "$bin" --headless --trace "$work/c" --data-dir "$work/data-a" 2>/dev/null || fail "second launch exit $?"
    ! grep -q 'store levelNoSeq' "$work/c" || fail "a second launch rewrote levelNoSeq"
    # The trace can go to standard output, with log lines kept off it.
    "$bin" --headless --script "$work/s.play" --trace - --data-dir "$work/data-d" --seed 3 >"$work/d" 2>/dev/null
    grep -v ' log ' "$work/a" | cmp -s - "$work/d" || fail "the trace on stdout differs"
    ;;
headless-screenshot)
    needs_assets
    printf 'wait 2\nscreenshot %s\ndump %s\n' "$work/title.png" "$work/title.txt" >"$work/s.play"
    "$bin" --headless --script "$work/s.play" --data-dir "$work/data" 2>/dev/null || fail "exit $?"
    [ -s "$work/title.png" ] || fail "no screenshot"
    colours=$(identify -format '%k' "$work/title.png") || fail "not a picture"
    [ "$colours" -gt 16 ] || fail "the screenshot is nearly blank ($colours colours)"
    size=$(identify -format '%wx%h' "$work/title.png")
    [ "$size" = 1024x768 ] || fail "screenshot is $size"
    grep -q 'picture=' "$work/title.txt" || fail "the dump shows no pictures"
    ;;
caption-screenshot)
    needs_assets
    # Experiment 6 as its script plays it, up to the moment the child would take the glass, when
    # "Take a glass." is spoken: with captions the words show in their box, and nothing else
    # on the screen changes.
    play="$(dirname "$0")/../play/experiment06.play"
    awk '/^drag 105 665/ { exit } { print }' "$play" >"$work/s.play"
    for run in plain captioned; do
        flag=""
        [ $run = captioned ] && flag=--captions
        printf 'screenshot %s\n' "$work/$run.png" >>"$work/s.play.$run"
        cat "$work/s.play" "$work/s.play.$run" >"$work/$run.play"
        "$bin" --headless $flag --unlock 6 --data-dir "$work/data-$run" --script "$work/$run.play" \
            --trace "$work/$run.trace" 2>/dev/null || fail "$run exit $?"
    done
    grep -q ' caption Take a glass.$' "$work/captioned.trace" || fail "no caption in the trace"
    ! grep -q ' caption ' "$work/plain.trace" || fail "captions without --captions"
    # The box: 720 x 84 centred at (600, 50) on the canvas, so rows 676-760 of the picture.
    box="rectangle 240,676 960,760"
    inside=$(compare -metric AE "$work/plain.png" "$work/captioned.png" null: 2>&1)
    [ "${inside%% *}" -gt 20000 ] || fail "the caption changed only ${inside} pixels"
    for run in plain captioned; do
        convert "$work/$run.png" -fill black -draw "$box" "$work/$run-masked.png"
    done
    outside=$(compare -metric AE "$work/plain-masked.png" "$work/captioned-masked.png" null: 2>&1)
    [ "${outside%% *}" = 0 ] || fail "the caption changed ${outside} pixels outside its box"
    ;;
no-display)
    # With no display the game says so in one line and stops, rather than drawing nowhere.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$bin" --data-dir "$work/data" 2>"$work/err"
    code=$?
    [ "$code" -eq 1 ] || fail "exit $code, expected 1"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line: $(cat "$work/err")"
    grep -q -- "no display.*--headless.*xvfb-run" "$work/err" || fail "message: $(cat "$work/err")"
    ;;
first-minutes)
    needs_assets
    # The debug log is quiet unless asked for; --verbose shows it.
    printf 'wait 3.5\ntap 512 200\nwait 2\ndrag 700 334 400 334 0.3\n' >"$work/s.play"
    "$bin" --headless --script "$work/s.play" --data-dir "$work/quiet" 2>"$work/quiet.err" || fail "exit $?"
    [ ! -s "$work/quiet.err" ] || fail "stderr without --verbose: $(head -3 "$work/quiet.err")"
    "$bin" --headless --verbose --script "$work/s.play" --data-dir "$work/loud" 2>"$work/loud.err" || fail "exit $?"
    grep -q "^MY APP IN BG INIt$" "$work/loud.err" || fail "--verbose shows no debug lines"
    # --unlock on a new data directory survives the first launch.
    "$bin" --headless --unlock 6 --data-dir "$work/new" --trace "$work/trace" 2>/dev/null || fail "exit $?"
    ! grep -q "store levelNoSeq" "$work/trace" || fail "the first launch reset the progress"
    ;;
demo)
    needs_assets
    # The child's settings: progress at 2, which a demo of 6 neither needs nor changes.
    "$bin" --headless --set IsFirstTime=true --set levelNoSeq=2 --data-dir "$work/data" 2>/dev/null || fail "setup"
    before=$(md5sum <"$work/data/settings.sqlite")
    "$bin" --headless --demo 6 --data-dir "$work/data" --trace "$work/trace" 2>"$work/err" || fail "exit $?: $(cat "$work/err")"
    grep -q ' scene water_experiment06$' "$work/trace" || fail "the experiment never opened"
    grep -q ' music ConclusionSound_6.mp3 once$' "$work/trace" || fail "no conclusion"
    [ "$(grep ' scene ' "$work/trace" | tail -1 | cut -d' ' -f3)" = LevelScreen ] || fail "did not end on the list"
    [ "$(md5sum <"$work/data/settings.sqlite")" = "$before" ] || fail "the demo changed the child's settings"
    "$bin" --headless --demo all --trace "$work/all" 2>/dev/null || fail "--demo all exit $?"
    grep -q ' scene water_experiment06$' "$work/all" || fail "--demo all skipped experiment 6"
    missing=""
    for n in 01 02 03 04 05 07 08 09 10 11 12; do
        [ -f "$assets/play/experiment$n.play" ] || { missing=$n; break; }
    done
    if [ -n "$missing" ]; then
        "$bin" --headless --demo "${missing#0}" 2>"$work/err"
        code=$?
        [ "$code" -eq 1 ] || fail "--demo ${missing#0} without a script: exit $code"
        grep -q "experiment ${missing#0} has no demo" "$work/err" || fail "message: $(cat "$work/err")"
    fi
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
