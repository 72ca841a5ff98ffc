# Sourced by the build scripts: the number of parallel jobs of the build and
# of the tests, from CMAKE_BUILD_PARALLEL_LEVEL (as CMake itself reads it),
# every core by default.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "CMAKE_BUILD_PARALLEL_LEVEL must be a number of jobs (1 or more), not '$jobs'" >&2
    exit 1
fi
