#!/usr/bin/env bash
# Makes the Debian package from the build, as scripts/package.sh does, and
# checks it as a packager would: its fields, its files, binaries that are
# stripped, hardened and carry no RUNPATH, and a lintian report without a
# single tag, pedantic and informational ones included.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=("$work"/orvalen_*.deb)
failed=0
fail() { echo "FAILED: $*"; failed=1; }

dpkg-deb --info "${deb[@]}"
field() { dpkg-deb --field "${deb[@]}" "$1"; }
[ "$(field Section)" = math ] || fail "section is '$(field Section)', not math"
[ "$(field Recommends)" = "fonts-wine, qt6-wayland, qt6-translations-l10n" ] || fail "recommends '$(field Recommends)'"
for library in libc6 libstdc++6 libgmp10 libqt6core6 libqt6widgets6 libqt6svg6; do
    field Depends | grep -q "\b$library\b" || fail "no dependency on $library: $(field Depends)"
done
[ -n "$(field Description | sed -n 2p)" ] || fail "no extended description"

dpkg-deb --contents "${deb[@]}" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/orvalen ./usr/bin/orvalen-calc ./usr/share/applications/orvalen.desktop \
    ./usr/share/mime/packages/orvalen.xml ./usr/share/metainfo/example.orvalen.Orvalen.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/orvalen.svg ./usr/share/icons/hicolor/48x48/apps/orvalen.png \
    ./usr/share/man/man1/orvalen.1.gz ./usr/share/man/man1/orvalen-calc.1.gz \
    ./usr/share/doc/orvalen/copyright ./usr/share/doc/orvalen/changelog.gz \
    ./usr/share/doc/orvalen/README.md.gz; do
    grep -qxF "$path" "$work/contents" || fail "$path is not in the package"
done

dpkg-deb --extract "${deb[@]}" "$work/root"
for binary in "$work"/root/usr/bin/*; do
    file -b "$binary" | grep -q ', stripped' || fail "${binary#"$work/root"} is not stripped"
    if readelf -d "$binary" | grep -Eq 'RUNPATH|RPATH'; then
        fail "${binary#"$work/root"} carries a run path"
    fi
    # Lintian checks relro and bindnow; these two it does not (its check of
    # the fortified functions counts only __*_chk, see lintian-overrides).
    symbols=$(readelf -W --dyn-syms "$binary")
    grep -q ' __stack_chk_fail@' <<<"$symbols" ||
        fail "${binary#"$work/root"} is built without the stack protector"
    grep -q ' __open_2@' <<<"$symbols" ||
        fail "${binary#"$work/root"} is built without fortified functions"
done

# The programs say the package's version (1.0~beta is shown as 1.0beta),
# found without a display and without a run path.
shown_version=$(field Version | tr -d '~')
for program in orvalen orvalen-calc; do
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/$program" --version 2>&1) ||
        fail "$program --version failed: $said"
    [ "$said" = "$program (Orvalen) $shown_version" ] || fail "$program --version says '$said'"
done

# Lintian warns when run as root; that is not about the package.
lintian_status=0
report=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic "${deb[@]}" 2>&1) ||
    lintian_status=$?
tags=$(grep -v '^running with root privileges' <<<"$report" || true)
echo "lintian --pedantic --display-info:"
echo "${tags:-(no tags)}"
[ $lintian_status -eq 0 ] && [ -z "$tags" ] || fail "lintian has something to say about the package"

exit $failed
