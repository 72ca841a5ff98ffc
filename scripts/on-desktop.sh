#!/usr/bin/env bash
# Runs a command on a private virtual X display with a window manager
# (Xvfb and openbox), as the widget tests meet a real desktop: windows get
# frames, the window manager decides what is active, events go through the X
# server. The display goes away with the command.
#   scripts/on-desktop.sh COMMAND [ARGUMENTS...]
set -euo pipefail

work=$(mktemp -d)
cleanup() {
    [ -z "${wm_pid:-}" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "${x_pid:-}" ] || kill "$x_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
# Waits up to ten seconds for a file to be there and not empty, while the
# program that writes it runs; its log explains a failure.
await() {
    local file=$1 pid=$2 name=$3
    for _ in $(seq 100); do
        [ -s "$file" ] && return
        kill -0 "$pid" 2>/dev/null || { cat "$work/$name.log" >&2; exit 1; }
        sleep 0.1
    done
    echo "$name did not start" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/Xvfb.log" &
x_pid=$!
await "$work/display" "$x_pid" Xvfb
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# openbox runs its startup command once it manages the screen.
openbox --startup "sh -c 'echo managed >$work/managed'" >"$work/openbox.log" 2>&1 &
wm_pid=$!
await "$work/managed" "$wm_pid" openbox

"$@"
