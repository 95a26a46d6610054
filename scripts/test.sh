#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, then (without arguments) each fuzz target of the rules
# library for a few seconds (scripts/fuzz.sh; SKIRMANE_FUZZ_SECONDS, 0 skips).
# Extra arguments go to ctest (for example -L vimble).
# SKIRMANE_JOBS sets the parallel jobs of the build and of ctest (default: every core).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

build="$root/build/asan"
jobs=${SKIRMANE_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKIRMANE_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 300 "$@")

fuzzSeconds=${SKIRMANE_FUZZ_SECONDS:-3}
if (($# == 0 && fuzzSeconds > 0)); then
  SKIRMANE_FUZZ_SECONDS=$fuzzSeconds "$root/scripts/fuzz.sh"
fi
