#!/usr/bin/env bash
# Sets up, builds and runs every test. With --sanitize: the same under
# AddressSanitizer and UBSan, in a build directory of its own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"

build="$top/build"
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  build="$top/build-sanitize"
  flags=(-DZVR_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

jobs=$(nproc)
cmake -S "$top" -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
