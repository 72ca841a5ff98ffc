#!/usr/bin/env bash
# Installs what building and running the calculator need, builds the
# calculator alone (in build/run), and starts it. Arguments go to orvalen
# as they were given: file names are taken from the folder this was run in.
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs (every core by
# default).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

# The same test as the program's: without a display there is nothing to
# show the window on, so say so before spending time on a build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Orvalen is a window program and no display can be used here (neither DISPLAY" >&2
    echo "nor WAYLAND_DISPLAY is set). Run this from a desktop session, or on a virtual" >&2
    echo "display: xvfb-run scripts/run.sh (xvfb-run comes with the package xvfb)" >&2
    exit 1
fi

# shellcheck source=jobs.sh
. "$repo/scripts/jobs.sh"
"$repo/scripts/install-deps.sh" --run

# The build's own output is kept in a log and shown only when it fails.
mkdir -p "$repo/build"
log=$repo/build/run.log
step() {
    echo "$1"
    shift
    if ! (cd "$repo" && "$@") >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "Failed; the whole output is in $log" >&2
        exit 1
    fi
}
: >"$log"
step "Configuring..." cmake --preset run
step "Building the calculator..." cmake --build --preset run -j"$jobs"
echo "Starting Orvalen."
exec "$repo/build/run/app/orvalen" "$@"
