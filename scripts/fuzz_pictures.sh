#!/bin/sh
# The picture fuzz under AddressSanitizer and UndefinedBehaviorSanitizer:
# builds the player's picture loader, the art's checks and tools/picture_fuzz
# into build-asan/ (beside the monkey, no window) and reads damaged copies of
# the pictures in tests/pictures as the game does, over several seeds.
#
#   scripts/fuzz_pictures.sh [--mutations N] [--seeds FIRST LAST]
#
# --mutations N is each seed's count (default 250000); seeds 1..4 by default.
# Stops at the first seed that finds something: the input that did it is left
# in build-asan/picture-fuzz-crash.gif.
set -eu
cd "$(dirname "$0")/.."
mutations=250000
first=1
last=4
while [ $# -gt 0 ]; do
    case "$1" in
        --mutations) mutations=$2; shift 2 ;;
        --seeds) first=$2; last=$3; shift 3 ;;
        *) echo "usage: scripts/fuzz_pictures.sh [--mutations N] [--seeds FIRST LAST]" >&2; exit 2 ;;
    esac
done

scripts/build_sanitized.sh pellam2_picture_fuzz

export LSAN_OPTIONS="suppressions=$(pwd)/tools/picture_fuzz/lsan.supp:print_suppressions=0"
seed=$first
while [ "$seed" -le "$last" ]; do
    build-asan/pellam2_picture_fuzz --corpus tests/pictures --mutations "$mutations" --seed "$seed" \
        --crash-file build-asan/picture-fuzz-crash.gif
    seed=$((seed + 1))
done
