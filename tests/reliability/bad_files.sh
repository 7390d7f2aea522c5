#!/usr/bin/env bash
# Bad files and folders, as a careless user or a dying tablet leaves them: each gives a clear
# message and a sane exit or fallback, never a crash or a hang.
# Usage: bad_files.sh QUORVEX_BINARY CASE
set -uo pipefail
bin=$1
case_name=$2
assets="$(cd "$(dirname "$bin")" && pwd)/Resources"
[ -d "$assets" ] || { echo "SKIP: no asset folder at $assets"; exit 77; }
work=$(mktemp -d)
chmod 777 "$work" # the folder tests run the game as another user
trap 'chmod -R u+rwx "$work" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*${KEEP:+ (kept in $work)}" >&2; exit 1; }

# Runs the game headless on a script; fails on a crash, a hang or an unexpected exit status.
play() { # EXPECTED_STATUS SCRIPT_TEXT ARGS...
    local expected=$1 text=$2
    shift 2
    rm -f "$work/trace"
    [ -n "$text" ] && printf '%b' "$text" >"$work/s.play"
    timeout 120 "$@" --headless --script "$work/s.play" --trace-log --trace "$work/trace" 2>"$work/err"
    local code=$?
    [ "$code" -ne 124 ] || fail "hung: $*"
    [ "$code" -eq "$expected" ] || fail "exit $code, expected $expected: $* ($(head -3 "$work/err"))"
}
said() { grep -h -q -e "$1" "$work/trace" "$work/err" || fail "no message with '$1': $(grep -h log "$work/trace" | head -5)"; }
said_once() {
    local n
    n=$(grep -c -e "$1" "$work/trace")
    [ "$n" -eq 1 ] || fail "'$1' said $n times"
}
# A plain user: root may write anywhere, so the folder tests drop to nobody.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
# An asset folder of links to the real one, with some files replaced.
assets_copy() {
    mkdir -p "$work/assets"
    for f in "$assets"/*; do ln -sf "$f" "$work/assets/"; done
}

case "$case_name" in
view-scale-extremes)
    for text in -2147483648 2147483647 1000000 100000; do
        play 0 "wait 6\nhost-scale $text\nwait 6\nscreenshot $work/out.png\n" "$bin" --data-dir "$work/data"
        [ -s "$work/out.png" ] || fail "no screenshot at host-scale $text"
    done
    ;;
script-limits)
    for line in "wait 1e9" "wait 1e30" "drag 1 1 2 2 1e30" "wait 3e7" "tap 3e38 -3e38"; do
        play 2 "wait 1\n$line\n" "$bin" --data-dir "$work/data"
        grep -q "s.play:2:" "$work/err" || fail "$line: the message does not name line 2: $(cat "$work/err")"
    done
    play 0 "\xef\xbb\xbfwait 0.5\n" "$bin" --data-dir "$work/data"
    ;;
data-folders)
    play 0 "wait 1\n" "$bin" --data-dir "$work/missing/deep/er"
    [ -s "$work/missing/deep/er/settings.sqlite" ] || fail "a missing folder was not created"
    command -v setpriv >/dev/null || { echo "SKIP: no setpriv"; exit 77; }
    mkdir -p "$work/closed" "$work/readonly"
    "$bin" --headless --data-dir "$work/readonly" --set IsFirstTime=true --set levelNoSeq=9 --script /dev/null 2>/dev/null
    chmod 000 "$work/closed"
    chmod 555 "$work/readonly"
    chmod 644 "$work/readonly/settings.sqlite"
    play 0 "wait 1\n" "${as_user[@]}" "$bin" --data-dir "$work/closed"
    said "kept in memory"
    play 0 "wait 1\n" "${as_user[@]}" "$bin" --data-dir "$work/readonly"
    said_once "cannot be written"
    grep -q "store levelNoSeq" "$work/trace" && fail "a later launch rewrote the progress"
    [ -z "$(ls "$work/readonly" | grep corrupt)" ] || fail "a read-only store was moved aside"
    ;;
store-files)
    mkdir -p "$work/data"
    "$bin" --headless --data-dir "$work/data" --set IsFirstTime=true --set levelNoSeq=9 --script /dev/null 2>/dev/null
    cp "$work/data/settings.sqlite" "$work/good.sqlite"
    for damage in truncated corrupt huge; do
        rm -rf "$work/data"/*
        case $damage in
        truncated) head -c 1000 "$work/good.sqlite" >"$work/data/settings.sqlite" ;;
        corrupt) { head -c 100 "$work/good.sqlite"; head -c 4000 /dev/urandom; } >"$work/data/settings.sqlite" ;;
        huge) cp "$work/good.sqlite" "$work/data/settings.sqlite" && truncate -s 100M "$work/data/settings.sqlite" ;;
        esac
        play 0 "wait 1\n" "$bin" --data-dir "$work/data"
        said "moved it to"
        ls "$work/data" | grep -q 'settings.sqlite.corrupt-1' || fail "$damage: not kept aside"
    done
    # Another game holding the file: this one waits a moment, then keeps its settings in memory.
    rm -rf "$work/data"/*
    cp "$work/good.sqlite" "$work/data/settings.sqlite"
    python3 - "$work/data/settings.sqlite" "$work/locked" <<'PY' &
import sqlite3, sys, time, pathlib
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
pathlib.Path(sys.argv[2]).touch()
time.sleep(8)
PY
    for _ in $(seq 50); do [ -e "$work/locked" ] && break; sleep 0.1; done
    play 0 "wait 1\n" "$bin" --data-dir "$work/data"
    said "in use"
    wait
    [ -z "$(ls "$work/data" | grep corrupt)" ] || fail "a file in use was moved aside"
    # A hand-edited huge SpineResetData: the launch stays short.
    rm -rf "$work/data"/*
    play 0 "wait 1\n" "$bin" --data-dir "$work/data" --set IsFirstTime=true --set SpineResetData=2147483647
    said "SpineResetData 2147483647 is beyond"
    ;;
assets)
    assets_copy
    rm "$work/assets/pop.plist" "$work/assets/multiLangText.plist" "$work/assets/Main-BG.png" "$work/assets/Tap.mp3"
    printf '<?xml version="1.0"?><plist version="1.0"><dict><key>maxParticles</key><real>2e9</real>' >"$work/assets/pop.plist"
    head -c 300 "$assets/multiLangText.plist" >"$work/assets/multiLangText.plist"
    head -c 200 "$assets/Main-BG.png" >"$work/assets/Main-BG.png"
    head -c 100 "$assets/Tap.mp3" >"$work/assets/Tap.mp3"
    rm "$work/assets/Complete_Particle.plist"
    rm "$work/assets/fireworkstars.plist" && mkfifo "$work/assets/fireworkstars.plist"
    { cat "$(dirname "$0")/../play/experiment06.play"; echo "screenshot $work/end.png"; } >"$work/s.play"
    play 0 "" "$bin" --data-dir "$work/data" --set IsFirstTime=true --set levelNoSeq=6 --resources "$work/assets"
    said_once "particle definition pop.plist cannot be used"
    said_once "fireworkstars.plist.*not a regular file"
    said "Complete_Particle.plist"
    said_once "text table: .*multiLangText.plist"
    grep -q ' store levelNoSeq 7$' "$work/trace" || fail "experiment 6 did not complete on damaged assets"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
