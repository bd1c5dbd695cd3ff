#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in
# build-fuzz/, writes their seeds from the program's own files and the
# substitute processor's answers, and runs each target for a bounded time
# (FUZZ_SECONDS each, default 12: about a minute in all). Fails when a target
# finds a crash, a hang or a loaded value outside its range; what it found is
# kept in build-fuzz/findings/<target>/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" --fuzz

build="$top/build-fuzz"
targets=(project_file snapshot settings_file timing_file answers)
seconds=${FUZZ_SECONDS:-12}

cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DZVR_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target zvr_fuzz_seeds "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf "$build/seeds"
"$build/bin/zvr_fuzz_seeds" "$build/seeds"

failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $t for ${seconds} s" >&2
  if ! "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" "$build/seeds/$t" >"$findings/log" 2>&1; then
    failed+=("$t")
    grep -E '^fuzz: |^SUMMARY|ERROR: libFuzzer|Test unit written' "$findings/log" >&2 || tail -20 "$findings/log" >&2
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs and logs in $build/findings/)" >&2
  exit 1
fi
echo "fuzz: no findings" >&2
