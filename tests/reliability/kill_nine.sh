#!/usr/bin/env bash
# kill -9 at any moment: the game plays an experiment to its end and is killed with SIGKILL
# at a random moment (every few trials right after it writes a setting, and some during the
# very first launch on an empty folder), then the settings file is checked as the next launch
# finds it: it opens as it is (nothing moved aside), and a progress value once flushed is there.
# Usage: kill_nine.sh QUORVEX_BINARY PLAY_SCRIPT [TRIALS]
set -uo pipefail
bin=$1
play=$2
trials=${3:-60}
assets="$(dirname "$bin")/Resources"
[ -d "$assets" ] || { echo "SKIP: no asset folder at $assets"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: no python3 to read the settings"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (trial $trial): $*" >&2; exit 1; }

# The stored value of a key, or "absent"; fails when the file is not a sound settings file.
stored() {
    python3 - "$1" "$2" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
row = db.execute("SELECT value FROM settings WHERE key = ?", (sys.argv[2],)).fetchone()
print("absent" if row is None else row[0])
PY
}

# How long a whole run's trace is, to aim the kills inside it.
"$bin" --headless --data-dir "$work/whole" --set IsFirstTime=true --set levelNoSeq=6 --script "$play" \
    --trace "$work/whole.trace" 2>/dev/null || { echo "FAIL: the script does not play: exit $?" >&2; exit 1; }
lines=$(wc -l <"$work/whole.trace")
writes=$(grep -c ' store ' "$work/whole.trace")
grep -q ' store levelNoSeq 7$' "$work/whole.trace" || { echo "FAIL: the script does not complete experiment 6" >&2; exit 1; }
rm -rf "$work/whole"

RANDOM=7
kills=0
for trial in $(seq 1 "$trials"); do
    data="$work/data-$trial"
    fresh=$((trial % 5 == 0))
    if [ "$fresh" -eq 0 ]; then
        # A child who has reached experiment 6.
        "$bin" --headless --data-dir "$data" --set IsFirstTime=true --set levelNoSeq=6 \
            --script /dev/null 2>/dev/null || fail "setting up exit $?"
    fi
    # Kill at the n-th trace line, or (every third trial) just after the n-th store write.
    if [ $((trial % 3)) -eq 0 ]; then pattern=' store '; at=$((1 + RANDOM % writes)); else pattern=''; at=$((1 + RANDOM % (lines - 1))); fi
    [ "$fresh" -eq 1 ] && { pattern=' store '; at=$((1 + RANDOM % 6)); }
    trace="$work/trace-$trial"
    : >"$trace"
    coproc GAME { exec "$bin" --headless --data-dir "$data" --script "$play" --trace - 2>/dev/null; }
    pid=$GAME_PID
    # Bash forgets the coprocess's descriptors once it dies: read through a copy.
    exec {from_game}<&"${GAME[0]}"
    seen=0
    killed=0
    while IFS= read -r line <&"$from_game"; do
        echo "$line" >>"$trace"
        if [ "$killed" -eq 0 ] && { [ -z "$pattern" ] || [[ "$line" == *"$pattern"* ]]; }; then
            seen=$((seen + 1))
            if [ "$seen" -ge "$at" ]; then kill -9 "$pid" 2>/dev/null && killed=1; fi
        fi
    done
    exec {from_game}<&-
    wait "$pid" 2>/dev/null
    [ "$killed" -eq 1 ] && kills=$((kills + 1))

    file="$data/settings.sqlite"
    # What the killed run had made durable: a flush after the write.
    flushed_level=$(awk '/ store levelNoSeq /{v=$4} / flush$/{if (v != "") f=v} END{print f}' "$trace")
    if [ -e "$file" ]; then
        level=$(stored "$file" levelNoSeq) || fail "the settings file is not sound after the kill"
    else
        level=absent
    fi
    if [ -n "$flushed_level" ]; then
        [ "$level" != absent ] && [ "$level" -ge "$flushed_level" ] ||
            fail "levelNoSeq $flushed_level was flushed, the file holds $level"
    fi
    [ "$fresh" -eq 0 ] && { [ "$level" != absent ] && [ "$level" -ge 6 ] || fail "progress fell to $level"; }

    # The next launch opens the file as it is.
    printf 'wait 0.1\n' >"$work/short.play"
    "$bin" --headless --data-dir "$data" --script "$work/short.play" --trace-log --trace "$work/after-$trial" \
        2>"$work/err-$trial" || fail "the next launch exit $?: $(cat "$work/err-$trial")"
    ! grep -q -e 'could not be used' -e 'moved it to' -e 'cannot be written' "$work/after-$trial" "$work/err-$trial" ||
        fail "the next launch did not take the file: $(grep -h -e 'could not' -e 'cannot' "$work/after-$trial" "$work/err-$trial")"
    ls "$data" | grep -q corrupt && fail "a file was moved aside"
    rm -rf "$data"
done
[ "$kills" -ge $((trials * 5 / 6)) ] || { echo "FAIL: only $kills kills in $trials trials landed" >&2; exit 1; }
echo "ok: $trials trials, $kills kills"
