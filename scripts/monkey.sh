#!/bin/sh
# The monkey under AddressSanitizer and UndefinedBehaviorSanitizer: builds
# the game core, the scenario host and the monkey into build-asan/ (no
# window, no SDL) and plays random input for a time budget split over
# several seeds, half of them with the game's data folder and half without.
#
#   scripts/monkey.sh [SECONDS] [FIRST_SEED] [SEEDS]     (60 s, seeds 1..4)
#
# Exits non-zero on the first seed that finds something; its report names
# the seed, the step, the recent input and the scenario file that replays it.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
first=${2:-1}
seeds=${3:-4}

launcher=""
if command -v ccache >/dev/null 2>&1; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLAM2_SANITIZE=ON $launcher >/dev/null
cmake --build build-asan -j"$(nproc)" --target pellam2_monkey >/dev/null

data=tests/scenarios/data
if [ -d build/data/MIDI ]; then data=build/data; fi

per=$(( (seconds + seeds - 1) / seeds ))
seed=$first
last=$((first + seeds - 1))
while [ "$seed" -le "$last" ]; do
    with_data=""
    if [ $((seed % 2)) -eq 1 ]; then with_data="--data $data"; fi
    # shellcheck disable=SC2086
    build-asan/pellam2_monkey --seed "$seed" --seconds "$per" $with_data \
        --scenario "build-asan/monkey-seed-$seed.scn"
    seed=$((seed + 1))
done
