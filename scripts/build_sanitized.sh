#!/bin/sh
# Builds the given targets under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/: the game core, the scenario host and the tools that drive
# them (scripts/monkey.sh, scripts/fuzz_pictures.sh), no window.
#
#   scripts/build_sanitized.sh TARGET...
set -eu
cd "$(dirname "$0")/.."
launcher=""
if command -v ccache >/dev/null 2>&1; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLAM2_SANITIZE=ON $launcher >/dev/null
cmake --build build-asan -j"$(nproc)" --target "$@" >/dev/null
