#!/usr/bin/env bash
# The instructions the calculator and bench/peer_window execute from their
# start until their first frame goes to the X server (the first image put),
# counted by callgrind on a private Xvfb display: a measure of start-up that,
# unlike bench/startup.sh's times, does not depend on how busy the machine is.
# Prints the counts, in all threads and in the main thread, and the
# calculator's as multiples of the peer's.
# Usage: bench/startup_instructions.sh [BUILD_DIRECTORY]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
command -v valgrind >/dev/null || { echo "startup_instructions.sh: valgrind is not installed" >&2; exit 1; }
for tool in "$build/bench/peer_window" "$build/app/orvalen"; do
    [ -x "$tool" ] || { echo "startup_instructions.sh: $tool is not built" >&2; exit 1; }
done

work=$(mktemp -d)
source bench/private_display.sh
startPrivateDisplay "$work" startup_instructions.sh

# The counts up to the first frame: callgrind writes a first part of its
# profile just before the program puts its first image. Counted once for all
# the program's threads together, and once for its main thread alone, which
# is what the first frame waits for when work is done on other cores.
instructions() {
    local name=$1 executable=$2 threads=$3
    valgrind --tool=callgrind --separate-threads="$threads" --callgrind-out-file="$work/$name.%p" \
        --dump-before='xcb_shm_put_image*' --dump-before='xcb_put_image*' \
        "$executable" >/dev/null 2>"$work/$name.log" &
    local program=$!
    local part="$work/$name.$program.1"
    [ "$threads" = yes ] && part+="-01"
    for _ in $(seq 600); do
        [ -s "$part" ] && grep -q '^totals:' "$part" && break
        sleep 0.1
    done
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    [ -s "$part" ] || { echo "startup_instructions.sh: $executable drew no frame" >&2; exit 1; }
    awk '/^summary:/ { print $2 }' "$part"
}

peer=$(instructions peer "$build/bench/peer_window" no)
app=$(instructions app "$build/app/orvalen" no)
peerMain=$(instructions peer-main "$build/bench/peer_window" yes)
appMain=$(instructions app-main "$build/app/orvalen" yes)
printf 'peer window:  %s instructions to the first frame, %s on its main thread\n' "$peer" "$peerMain"
printf 'calculator:   %s instructions to the first frame, %s on its main thread\n' "$app" "$appMain"
awk -v a="$app" -v p="$peer" -v am="$appMain" -v pm="$peerMain" \
    'BEGIN { printf "calculator / peer: %.2f x the instructions, %.2f x on the main thread\n", a / p, am / pm }'
