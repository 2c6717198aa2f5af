#!/bin/sh
# Sets up, builds and runs every test. Arguments go to cmake's configure step
# (CI passes -DPELLAM2_WERROR=ON).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)"
