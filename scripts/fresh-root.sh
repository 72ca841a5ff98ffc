#!/usr/bin/env bash
# Tries the README's two commands as a newcomer would, on a clean Debian 12:
# makes a minimal root with mmdebstrap (apt, git, ca-certificates and sudo),
# clones this checkout's committed HEAD into it, and there runs
# scripts/run.sh (from another folder, with a relative file name, the window
# on a private Xvfb), then scripts/test.sh, then scripts/package.sh and an
# install of the package it prints. It does so twice, each time in a root of
# its own: as root, and as a user who may use sudo. Prints how long each step
# took; any failure fails the script.
#
# Opt-in and slow (some 20 minutes with 4 jobs); needs root, for mmdebstrap
# and chroot. The roots take Debian's mirror as this machine's apt has it.
#   scripts/fresh-root.sh [--keep]    --keep leaves the roots behind too
# The roots and logs (with the screenshots of the window) are made in
# build/fresh-root, or in ORVALEN_FRESH_ROOT;
# CMAKE_BUILD_PARALLEL_LEVEL sets the jobs inside the roots.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=jobs.sh
. "$repo/scripts/jobs.sh"
keep=false
[ "${1:-}" != --keep ] || keep=true

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-root.sh needs root: mmdebstrap and chroot make and enter the roots" >&2
    exit 1
fi

tools=(mmdebstrap xvfb xdotool imagemagick)
missing=()
for package in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get -o DPkg::Lock::Timeout=600 update -q
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"
fi

work=${ORVALEN_FRESH_ROOT:-$repo/build/fresh-root}
work=$(mkdir -p "$work" && cd "$work" && pwd)
logs=$work/logs
rm -rf "$logs"
mkdir -p "$logs"
timings=$logs/timings.txt
: >"$timings"

# A root is removed only when nothing is mounted inside it: the mounts of
# in_root live in a namespace of their own and end with it.
remove_root() {
    if grep -q " $1/" /proc/self/mounts; then
        echo "Not removing $1: something is mounted inside it" >&2
        return 1
    fi
    rm -rf "$1"
}

xvfb_pid=
window_job=
cleanup() {
    [ -z "$window_job" ] || pkill -KILL -P "$window_job" -x unshare || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    if ! $keep; then
        for root in "$work"/base "$work"/root-*; do
            [ ! -d "$root" ] || remove_root "$root" || true
        done
    fi
}
trap cleanup EXIT

# Debian's own entries of this machine's apt sources, and its checks of the
# Release files' dates (a mirror that serves a snapshot needs them off).
mirrors=()
if grep -Eq '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list 2>/dev/null; then
    mirrors+=(/etc/apt/sources.list)
fi
[ ! -f /etc/apt/sources.list.d/debian.sources ] || mirrors+=(/etc/apt/sources.list.d/debian.sources)
aptopts=()
for option in Acquire::Check-Valid-Until Acquire::Check-Date; do
    value=$(apt-config dump "$option" | sed -n "s/^$option \"\(.*\)\";$/\1/p")
    [ -z "$value" ] || aptopts+=(--aptopt="$option \"$value\"")
done

# Times in milliseconds; record shows them in seconds.
now() { date +%s%3N; }
since() { echo $(($(now) - $1)); }
record() {
    printf '%-44s %6d.%d s\n' "$1" $(($2 / 1000)) $(($2 % 1000 / 100)) | tee -a "$timings"
}

# The window's display, private to this script.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >"$logs/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 5>&-
for _ in $(seq 100); do
    [ ! -s "$work/display" ] || break
    sleep 0.1
done
display=:$(cat "$work/display")
echo "Xvfb on display $display"

begin=$(now)
echo "=== making the base root with mmdebstrap"
[ ! -d "$work/base" ] || remove_root "$work/base"
start=$(now)
mmdebstrap --variant=apt --include=git,ca-certificates,sudo "${aptopts[@]}" \
    bookworm "$work/base" "${mirrors[@]}" >"$logs/mmdebstrap.log" 2>&1 ||
    { tail -n 40 "$logs/mmdebstrap.log" >&2; exit 1; }
record "mmdebstrap (apt, git, ca-certificates, sudo)" "$(since "$start")"

# in_root ROOT COMMAND...: runs COMMAND in the root, with /proc, /sys, /dev
# and the X socket mounted in a mount and PID namespace of its own, so that
# the mounts and every process left behind end with it.
in_root() {
    unshare --mount --pid --fork --kill-child --propagation private -- bash -c '
        root=$1
        shift
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys"
        mount --rbind /dev "$root/dev"
        mkdir -p "$root/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        exec chroot "$root" "$@"' bash "$@"
}

# as_who ROOT WHO SCRIPT: runs the shell text SCRIPT in ROOT as WHO (root or
# newcomer) in the clean environment of a login, in the home folder.
as_who() {
    local root=$1 who=$2 script=$3 home=/root
    [ "$who" = root ] || home=/home/$who
    in_root "$root" runuser -u "$who" -- env -i HOME="$home" USER="$who" LOGNAME="$who" \
        SHELL=/bin/bash PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        DISPLAY="$display" CMAKE_BUILD_PARALLEL_LEVEL="$jobs" bash -c "set -euo pipefail; cd; $script"
}

# The main window's title is "Orvalen <version>"; a message box's is
# "Orvalen" alone.
find_windows() { DISPLAY=$display xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

# run_window ROOT WHO LABEL: scripts/run.sh from another folder with a
# relative file name; passes when the window shows and reports no failed
# open. The screenshot is kept in the logs.
run_window() {
    local root=$1 who=$2 label=$3 log=$logs/$who-$3.log start
    start=$(now)
    as_who "$root" "$who" 'mkdir -p elsewhere && cd elsewhere &&
        printf "2 2\r\n7 8 \r\n9 10 \r\n" >fresh.mtx && exec ~/orvalen/scripts/run.sh fresh.mtx' \
        >"$log" 2>&1 &
    window_job=$!
    while [ -z "$(find_windows '^Orvalen [0-9]')" ]; do
        if ! kill -0 "$window_job" 2>/dev/null; then
            tail -n 40 "$log" >&2
            echo "FAILED: run.sh as $who ended before its window showed" >&2
            exit 1
        fi
        if [ "$(since "$start")" -gt 1800000 ]; then
            echo "FAILED: no window from run.sh as $who after 30 minutes" >&2
            exit 1
        fi
        sleep 0.2
    done
    record "run.sh as $who, $label: to the window" "$(since "$start")"
    # A start file that cannot be opened is reported as soon as the window shows.
    sleep 3
    DISPLAY=$display import -window root "$logs/$who-$label.png"
    if [ -n "$(find_windows '^Orvalen$')" ]; then
        echo "FAILED: run.sh as $who: the window reports an error (see $logs/$who-$label.png)" >&2
        exit 1
    fi
    # The shell's unshare takes its namespace, and so the program, with it
    # when it dies; a gentler signal it would ignore while it waits.
    pkill -KILL -P "$window_job" -x unshare
    wait "$window_job" 2>/dev/null || true
    window_job=
    # The next run must not find this window.
    while [ -n "$(find_windows '^Orvalen [0-9]')" ]; do
        sleep 0.1
    done
}

# step ROOT WHO LABEL SCRIPT: runs SCRIPT in ROOT as WHO, its output in the logs.
step() {
    local root=$1 who=$2 label=$3 script=$4 log=$logs/$2-$3.log start
    echo "--- $label as $who (log: $log)"
    start=$(now)
    if ! as_who "$root" "$who" "$script" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "FAILED: $label as $who" >&2
        exit 1
    fi
    record "$label as $who" "$(since "$start")"
}

for who in root newcomer; do
    echo "=== as $who"
    root=$work/root-$who
    [ ! -d "$root" ] || remove_root "$root"
    cp -a "$work/base" "$root"
    home=$root/root
    if [ "$who" != root ]; then
        chroot "$root" useradd --create-home --shell /bin/bash --groups sudo "$who"
        echo "$who ALL=(ALL:ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$who"
        chmod 0440 "$root/etc/sudoers.d/$who"
        home=$root/home/$who
    fi
    git clone --quiet --no-hardlinks "$repo" "$home/orvalen"
    [ "$who" = root ] || chroot "$root" chown -R "$who:$who" "/home/$who/orvalen"

    run_window "$root" "$who" first-run
    run_window "$root" "$who" second-run
    step "$root" "$who" test.sh 'cd orvalen && scripts/test.sh'
    grep -E 'tests passed|tests failed' "$logs/$who-test.sh.log" | sed "s/^/    /"
    step "$root" "$who" package.sh 'cd orvalen
        deb=$(scripts/package.sh)
        sudo=
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"
        echo "$deb"
        orvalen --version
        orvalen-calc --version'
    tail -n 3 "$logs/$who-package.sh.log" | sed "s/^/    /"
    if ! $keep; then
        remove_root "$root"
    fi
done

record "all of it" "$(since "$begin")"
echo "=== all steps passed; timings (also in $timings):"
cat "$timings"
