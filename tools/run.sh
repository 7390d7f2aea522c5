#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game.
# The build reports on stderr, so that a trace on standard output (--trace -) holds only the
# trace; --help and --version answer at once from a game already built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/bin/quorvex"
for arg in "$@"; do
  case "$arg" in
    --help | -h | --version) [ -x "$bin" ] && exec "$bin" "$@" ;;
  esac
done
(
  cd "$root"
  tools/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$(nproc)" --target quorvex assets
) >&2
exec "$bin" "$@"
