#!/bin/sh
# The monkey under AddressSanitizer and UndefinedBehaviorSanitizer: builds
# the game core, the scenario host and the monkey into build-asan/ (no
# window, no SDL) and plays random input over several seeds, the odd ones
# with the game's data folder and the even ones without (no music can play).
# Its runs start in turn from a new game and from each stage of the
# walkthrough (tests/walkthrough, played with the test data it was made
# with), so they play inside every dungeon too.
#
#   scripts/monkey.sh [--seconds S | --steps K] [--seeds FIRST LAST]
#
# --seconds S is the whole budget, split over the seeds (default 60 s);
# --steps K is each seed's. Seeds 1..4 by default. Stops at the first seed
# that finds something: its report names the seed, the step, the recent
# input, and build-asan/monkey-seed-N.scn, which replays it.
set -eu
cd "$(dirname "$0")/.."
seconds=60
steps=""
first=1
last=4
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; steps=""; shift 2 ;;
        --steps) steps=$2; shift 2 ;;
        --seeds) first=$2; last=$3; shift 3 ;;
        *) echo "usage: scripts/monkey.sh [--seconds S | --steps K] [--seeds FIRST LAST]" >&2; exit 2 ;;
    esac
done

scripts/build_sanitized.sh pellam2_monkey

data=tests/scenarios/data
if [ -d build/data/MIDI ]; then data=build/data; fi

if [ -n "$steps" ]; then
    budget="--steps $steps"
else
    budget="--seconds $(( (seconds + last - first) / (last - first + 1) ))"
fi
seed=$first
while [ "$seed" -le "$last" ]; do
    with_data=""
    if [ $((seed % 2)) -eq 1 ]; then with_data="--data $data"; fi
    # shellcheck disable=SC2086
    build-asan/pellam2_monkey --seed "$seed" $budget $with_data --scenario "build-asan/monkey-seed-$seed.scn" \
        --walkthrough tests/walkthrough --walkthrough-data tests/scenarios/data
    seed=$((seed + 1))
done
