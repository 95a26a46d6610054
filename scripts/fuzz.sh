#!/usr/bin/env bash
# Builds the rules library's fuzz targets with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build/fuzz, then runs each for
# SKIRMANE_FUZZ_SECONDS (default 5) over its seed corpus (rulekeep/fuzz/corpus);
# inputs they find stay in build/fuzz, crashes in build/fuzz/rulekeep/fuzz/artifacts.
# Extra arguments go to ctest (for example -R DeckText). SKIRMANE_JOBS sets the
# parallel jobs of the build and of the runs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

build="$root/build/fuzz"
jobs=${SKIRMANE_JOBS:-$(nproc)}
seconds=${SKIRMANE_FUZZ_SECONDS:-5}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS_DEBUG=-g -O1" "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
  -DSKIRMANE_FUZZ=ON -DRULEKEEP_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" -j"$jobs" --target RulekeepFuzzers

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
# Each run first replays its corpus, which grows from run to run.
ctest --output-on-failure -j"$jobs" -L fuzz --timeout $((seconds + 300)) "$@"
