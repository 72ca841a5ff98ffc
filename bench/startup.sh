#!/usr/bin/env bash
# The calculator's start-up beside a bare Qt window holding one QTableWidget
# (bench/peer_window): each is launched in turn on a private Xvfb display
# and timed to its first drawn frame (bench/first_frame), RUNS times (15 by
# default); prints the medians of the time, of the resident memory then and
# of the resident memory once settled (2 s after the start, idle: SETTLE_MS),
# and the calculator's figures as multiples of the peer's.
# Usage: bench/startup.sh [BUILD_DIRECTORY]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
runs=${RUNS:-15}
for tool in "$build/bench/first_frame" "$build/bench/peer_window" "$build/app/orvalen"; do
    [ -x "$tool" ] || { echo "startup.sh: $tool is not built" >&2; exit 1; }
done

source bench/private_display.sh
startPrivateDisplay "$(mktemp -d)" startup.sh

declare -A times memories settledMemories
for _ in $(seq "$runs"); do
    # In turn, so that both meet the same state of the machine.
    for program in peer app; do
        executable="$build/bench/peer_window"
        [ "$program" = app ] && executable="$build/app/orvalen"
        measured=$("$build/bench/first_frame" "$executable" 2>/dev/null) \
            || { echo "startup.sh: timing $executable failed" >&2; exit 1; }
        read -r time memory settled <<<"$measured"
        times[$program]+="$time "
        memories[$program]+="$memory "
        settledMemories[$program]+="$settled "
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peerTime=$(median <<<"${times[peer]}")
appTime=$(median <<<"${times[app]}")
peerMemory=$(median <<<"${memories[peer]}")
appMemory=$(median <<<"${memories[app]}")
peerSettled=$(median <<<"${settledMemories[peer]}")
appSettled=$(median <<<"${settledMemories[app]}")
printf 'peer window:  %s ms to the first frame, %s kB resident then, %s kB settled\n' \
    "$peerTime" "$peerMemory" "$peerSettled"
printf 'calculator:   %s ms to the first frame, %s kB resident then, %s kB settled\n' \
    "$appTime" "$appMemory" "$appSettled"
awk -v at="$appTime" -v pt="$peerTime" -v am="$appMemory" -v pm="$peerMemory" -v as="$appSettled" \
    -v ps="$peerSettled" -v runs="$runs" \
    'BEGIN { printf "calculator / peer: %.2f x the time, %.2f x the memory at the first frame, %.2f x settled (%d runs each)\n", at / pt, am / pm, as / ps, runs }'
