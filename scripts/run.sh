#!/usr/bin/env bash
# Builds the project (release settings) and runs the main job: rulekeep-duel
# plays one duel of two built-in decks through the rules library and prints
# its command lines and its end. Extra arguments go to rulekeep-duel (see
# rulekeep-duel --help). A duel stopped at its turn limit is no failure; an
# error (status 1) is.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target rulekeep-duel
status=0
"$build/rulekeep/tools/rulekeep-duel/rulekeep-duel" --decks starter1.txt,starter2.txt --seed 1 --max-turns 40 \
  --quiet "$@" || status=$?
if [ "$status" -eq 2 ]; then
  echo "(the duel reached its turn limit)"
  status=0
fi
exit "$status"
