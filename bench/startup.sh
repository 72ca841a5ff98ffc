#!/usr/bin/env bash
# The calculator's start-up beside a bare Qt window holding one QTableWidget
# (bench/peer_window): each is launched in turn on a private Xvfb display
# and timed to its first drawn frame (bench/first_frame), RUNS times (15 by
# default); prints the medians of the time and of the resident memory then,
# and the calculator's figures as multiples of the peer's.
# Usage: bench/startup.sh [BUILD_DIRECTORY]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
runs=${RUNS:-15}
for tool in "$build/bench/first_frame" "$build/bench/peer_window" "$build/app/orvalen"; do
    [ -x "$tool" ] || { echo "startup.sh: $tool is not built" >&2; exit 1; }
done

number=$((200 + RANDOM % 500))
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
done
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"

declare -A times memories
for _ in $(seq "$runs"); do
    # In turn, so that both meet the same state of the machine.
    for program in peer app; do
        executable="$build/bench/peer_window"
        [ "$program" = app ] && executable="$build/app/orvalen"
        read -r time memory < <("$build/bench/first_frame" "$executable" 2>/dev/null)
        times[$program]+="$time "
        memories[$program]+="$memory "
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peerTime=$(median <<<"${times[peer]}")
appTime=$(median <<<"${times[app]}")
peerMemory=$(median <<<"${memories[peer]}")
appMemory=$(median <<<"${memories[app]}")
printf 'peer window:  %s ms to the first frame, %s kB resident\n' "$peerTime" "$peerMemory"
printf 'calculator:   %s ms to the first frame, %s kB resident\n' "$appTime" "$appMemory"
awk -v at="$appTime" -v pt="$peerTime" -v am="$appMemory" -v pm="$peerMemory" \
    'BEGIN { printf "calculator / peer: %.2f x the time, %.2f x the memory (%d runs each)\n", at / pt, am / pm, '"$runs"' }'
