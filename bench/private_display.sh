# Sourced by the start-up benchmarks. startPrivateDisplay WORK NAME starts an
# Xvfb that picks a free display itself and says which once it accepts
# clients (other benchmarks may be running their own servers beside it),
# points DISPLAY, the Qt platform and XDG_RUNTIME_DIR at it, and on exit
# stops it and removes the folder WORK; NAME prefixes its error.
startPrivateDisplay() {
    privateDisplayWork=$1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$privateDisplayWork/display" >/dev/null 2>&1 &
    privateDisplayServer=$!
    trap 'kill "$privateDisplayServer" 2>/dev/null; rm -rf "$privateDisplayWork"' EXIT
    for _ in $(seq 100); do
        [ -s "$privateDisplayWork/display" ] && break
        sleep 0.1
    done
    local number
    number=$(head -n 1 "$privateDisplayWork/display")
    [ -n "$number" ] || { echo "$2: Xvfb did not start" >&2; exit 1; }
    mkdir -m 700 "$privateDisplayWork/runtime"
    export DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$privateDisplayWork/runtime"
}
