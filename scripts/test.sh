#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the normal
# build, then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# the x87 reference build, the fuzz targets, and last the check that the
# sources follow .clang-format.
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs of the builds and of the
# tests (every core by default).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=jobs.sh
. scripts/jobs.sh
scripts/install-deps.sh
for preset in default asan; do
    echo "=== $preset build"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j"$jobs"
    ctest --preset "$preset" -j"$jobs"
    if [ "$preset" = default ]; then
        # The widget tests once more on a real X display with a window
        # manager, one at a time, as they would meet a desktop.
        echo "=== widget tests on X with a window manager"
        scripts/on-desktop.sh ctest --preset desktop
    fi
done

# The x87 reference arithmetic (long double on the x87 itself), without the
# window: the same tests and corpus must pass there.
echo "=== x87 reference build"
cmake --preset x87
cmake --build --preset x87 -j"$jobs"
ctest --preset x87 -j"$jobs"

# Then a short fuzzing run of each libFuzzer target (clang build), in
# parallel; a crash or a failed check in any of them fails the script. Each
# target's final statistics are in build/fuzz/Testing/Temporary/LastTest.log.
echo "=== fuzz build"
cmake --preset fuzz
cmake --build --preset fuzz -j"$jobs"
ctest --preset fuzz -j"$jobs"

# Last, so that a file off the tree's format does not hide a failing test.
echo "=== format"
scripts/check-format.sh
