#!/usr/bin/env bash
# Fuzzes every harness in tests/fuzz with libFuzzer (clang, address and undefined-behaviour
# sanitizers) for a while each, growing the corpus in build-fuzz/tests/fuzz-corpus. A crash is
# left by libFuzzer as crash-* in build-fuzz/findings/NAME: keep it as a regression case in
# tests/fuzz/regressions/NAME once it is fixed.
# Usage: tools/fuzz.sh [SECONDS_EACH (default 300)] [HARNESS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-300}
shift || true
jobs=${FUZZ_JOBS:-$(nproc)}
assets="$root/build/bin/Resources"
[ -d "$assets" ] || { echo "build the assets first (cmake --build build --target assets)" >&2; exit 1; }

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_SANITIZE=ON \
  -DQUORVEX_FUZZ=ON -DQUORVEX_WARNINGS_AS_ERRORS=OFF -DQUORVEX_BUILD_BENCH=OFF -DQUORVEX_BUILD_ASSETS=OFF -DQUORVEX_ASSET_DIR="$assets" >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzzers

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do harnesses+=("$(basename "$f" .cpp | sed 's/^fuzz_//')"); done
fi
status=0
for name in "${harnesses[@]}"; do
  corpus=build-fuzz/tests/fuzz-corpus/$name
  findings=build-fuzz/findings/$name
  mkdir -p "$corpus" "$findings"
  echo "== $name: $seconds s"
  if ! ASAN_OPTIONS=detect_leaks=1 build-fuzz/bin/fuzz_"$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
      "$corpus" tests/fuzz/corpus/"$name" tests/fuzz/regressions/"$name" 2>&1 |
      grep -E '^(stat::number_of_executed_units|stat::new_units_added|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)'; then
    :
  fi
  if ls "$findings"/crash-* "$findings"/timeout-* "$findings"/oom-* >/dev/null 2>&1; then
    echo "!! $name found: $(ls "$findings")"
    status=1
  fi
done
exit $status
