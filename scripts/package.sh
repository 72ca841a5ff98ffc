#!/usr/bin/env bash
# Makes the Debian package: installs what it needs, builds the calculator
# with Debian's build flags (in build/package), packs it with CPack, and
# prints the package's path, alone on standard output; the build's own
# output goes to standard error. CMAKE_BUILD_PARALLEL_LEVEL sets the number
# of build jobs (every core by default).
#   apt install "$(scripts/package.sh)"
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=jobs.sh
. scripts/jobs.sh
{
    scripts/install-deps.sh --package
    cmake --preset package
    cmake --build --preset package -j"$jobs"
    rm -f build/package/orvalen_*.deb
    (cd build/package && cpack -G DEB)
} >&2
deb=(build/package/orvalen_*.deb)
echo "$PWD/${deb[0]}"
