#!/usr/bin/env bash
# The asset builders run as many jobs at once as the build was given (-j): with_jobs.py reads
# the count from the ninja or make that started it, and a count given outright wins.
# Usage: jobs_follow_the_build.sh PYTHON tools/assets/with_jobs.py
set -uo pipefail
python=$1
with_jobs=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if command -v ninja >/dev/null; then
    printf 'rule count\n  command = %s %s -- sh -c "echo {jobs} > $out"\nbuild n.txt: count\n' \
        "$python" "$with_jobs" >"$work/build.ninja"
    ninja -C "$work" -j 3 >"$work/ninja.log" 2>&1 || fail "ninja: $(cat "$work/ninja.log")"
    [ "$(cat "$work/n.txt")" = 3 ] || fail "under ninja -j 3 the builders got $(cat "$work/n.txt")"
fi
if command -v make >/dev/null; then
    printf 'm.txt:\n\t%s %s -- sh -c "echo {jobs} > m.txt"\n' "$python" "$with_jobs" >"$work/Makefile"
    make -C "$work" -j 2 >/dev/null || fail "make"
    [ "$(cat "$work/m.txt")" = 2 ] || fail "under make -j 2 the builders got $(cat "$work/m.txt")"
fi
[ "$("$python" "$with_jobs" --jobs 5 -- echo {jobs})" = 5 ] || fail "--jobs 5"
"$python" "$with_jobs" --jobs none -- true 2>/dev/null
[ $? -eq 2 ] || fail "--jobs none was accepted"
echo "ok: the builders follow the build's job count"
