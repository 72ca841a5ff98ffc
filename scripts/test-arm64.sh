#!/usr/bin/env bash
# Builds the matrix library and its tests for 64-bit ARM, where long double
# is IEEE quad and not the x87 format, and runs them under qemu-user: the
# corpus of x86-64 results must come out bit for bit. Opt-in (not part of
# scripts/test.sh): the emulated run takes several minutes.
#
# Needs g++-aarch64-linux-gnu, qemu-user and googletest's sources
# (scripts/install-deps.sh installs them with ORVALEN_ARM64=1).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=jobs.sh
. scripts/jobs.sh
ORVALEN_ARM64=1 scripts/install-deps.sh

build=build/arm64
toolchain=$PWD/cmake/aarch64-linux-gnu.cmake

# GoogleTest from Debian's sources, built for arm64 into the build tree.
if [ ! -f "$build/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$build/gtest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PWD/$build/gtest"
    cmake --build "$build/gtest-build" -j"$jobs"
    cmake --install "$build/gtest-build"
fi

cmake -S . -B "$build/orvalen" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGTest_DIR="$PWD/$build/gtest/lib/cmake/GTest" \
    -DORVALEN_GUI=OFF -DORVALEN_BENCH=OFF
cmake --build "$build/orvalen" -j"$jobs" --target test_corpus test_extendedrounding test_arithmetic \
    test_numbertext test_determinant test_outofstore
# The library's arithmetic and text forms (its file tests are the host's
# business, and the targets left unbuilt above only leave placeholders); the
# literal oracle of the determinant tests runs on the software extended
# format here.
ctest --test-dir "$build/orvalen/matrices" -j"$jobs" --output-on-failure \
    -E '^(IoError|MatrixFile|SafeSave|FailedDisk|Faileddisk)|_NOT_BUILT$'
