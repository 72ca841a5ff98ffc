#!/usr/bin/env bash
# Installs the Debian packages Orvalen needs, skipping those already there.
# Runs apt-get as root, or through sudo; reads the package lists first, so
# that it works on a system that has never run apt-get update.
#   scripts/install-deps.sh            everything the build and the test suite need
#   scripts/install-deps.sh --run      only what building and running the calculator need
#   scripts/install-deps.sh --package  that and what making the Debian package needs
set -euo pipefail

# Building and running the calculator.
run_packages=(
    cmake g++ make pkg-config libgmp-dev
    qt6-base-dev qt6-svg-dev libgl-dev libfontconfig-dev libxcb1-dev
    qt6-tools-dev qt6-l10n-tools
    fonts-wine qt6-wayland qt6-translations-l10n
)
# The tests, benchmarks and fuzz targets, and the checks of what is
# installed and packaged.
suite_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev libxdamage-dev
    xvfb xauth openbox xclip
    clang libclang-rt-14-dev clang-format-14
    desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db
    dpkg-dev lintian file binutils
    locales
)

# Making the Debian package (scripts/package.sh): Debian's build flags, and
# what CPack uses to find the package's dependencies.
package_packages=(dpkg-dev file)

packages=("${run_packages[@]}")
case "${1:-}" in
    --run) ;;
    --package) packages+=("${package_packages[@]}") ;;
    "") packages+=("${suite_packages[@]}") ;;
    *) echo "usage: scripts/install-deps.sh [--run | --package]" >&2; exit 2 ;;
esac
# The opt-in cross-check on 64-bit ARM (scripts/test-arm64.sh).
arm64_packages=(g++-aarch64-linux-gnu qemu-user googletest)
[ -z "${ORVALEN_ARM64:-}" ] || packages+=("${arm64_packages[@]}")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Installing packages needs root: run this as root, or install sudo and" >&2
        echo "let this user use it." >&2
        exit 1
    fi
    as_root=(sudo)
fi
# Waits for another apt run to finish instead of failing on its lock.
lock=(-o DPkg::Lock::Timeout=600)
if [ ${#missing[@]} -eq 0 ]; then
    : # nothing to install
elif [ "${1:-}" = --run ]; then
    echo "Installing: ${missing[*]}"
    # Quiet for someone who only wants the calculator: apt's output is shown
    # only when it fails.
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    if ! { "${as_root[@]}" apt-get "${lock[@]}" update -q &&
           "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
               apt-get "${lock[@]}" install -y -q "${missing[@]}"; } >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
else
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get "${lock[@]}" update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -q "${missing[@]}"
fi

# The tests with a comma as the decimal separator run in the German locale,
# which Debian's locales package generates only on request.
if [ -z "${1:-}" ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "Generating the de_DE.UTF-8 locale"
    if grep -q '^# *de_DE\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        "${as_root[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${as_root[@]}" locale-gen
fi
