#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in an optimised build,
# then again under the address and undefined-behaviour sanitizers, then the fuzz harnesses built
# with clang's libFuzzer, each fuzzed for a few seconds (tools/fuzz.sh fuzzes for longer), and,
# where Chromium and Node are installed (the install step installs them), the web build in a
# headless browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/install-deps.sh
jobs=$(nproc)

# Warnings are errors here, in development and CI, and nowhere else.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEX_SANITIZE=ON -DQUORVEX_WARNINGS_AS_ERRORS=ON \
  -DQUORVEX_BUILD_BENCH=OFF -DQUORVEX_BUILD_ASSETS=OFF -DQUORVEX_ASSET_DIR="$root/build/bin/Resources"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_SANITIZE=ON \
  -DQUORVEX_FUZZ=ON -DQUORVEX_FUZZ_SECONDS=8 -DQUORVEX_WARNINGS_AS_ERRORS=OFF -DQUORVEX_BUILD_BENCH=OFF \
  -DQUORVEX_BUILD_ASSETS=OFF -DQUORVEX_ASSET_DIR="$root/build/bin/Resources"
cmake --build build-fuzz -j "$jobs" --target fuzzers
ctest --test-dir build-fuzz --output-on-failure -R '^fuzz\.'

if command -v chromium >/dev/null && command -v node >/dev/null; then
  tests/web/run.sh "$root/build/bin/quorvex"
else
  echo "test: no Chromium or Node, the browser test is not run"
fi
