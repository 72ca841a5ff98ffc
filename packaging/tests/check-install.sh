#!/usr/bin/env bash
# Installs the build into a scratch root and runs the desktop's validators
# over what a desktop reads: the desktop entry, the AppStream metainfo, the
# MIME type and the manual pages. Any complaint, even a hint, fails.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
failed=0

# Runs a validator; prints what it said and fails when it said anything.
quiet_or_fail() {
    local said
    if ! said=$("$@" 2>&1) || [ -n "$said" ]; then
        echo "FAILED: $*"
        echo "$said"
        failed=1
    fi
}

for file in "$root"/usr/bin/orvalen "$root"/usr/bin/orvalen-calc \
    "$share"/applications/orvalen.desktop "$share"/mime/packages/orvalen.xml \
    "$share"/icons/hicolor/scalable/apps/orvalen.svg \
    "$share"/man/man1/orvalen.1.gz "$share"/man/man1/orvalen-calc.1.gz; do
    [ -f "$file" ] || { echo "FAILED: ${file#"$root"} is not installed"; failed=1; }
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/orvalen.png
    file -b "$icon" | grep -q "PNG image data, $size x $size," ||
        { echo "FAILED: ${icon#"$root"} is not a $size x $size PNG"; failed=1; }
done

quiet_or_fail desktop-file-validate "$share"/applications/orvalen.desktop
grep -qx 'Exec=orvalen %F' "$share"/applications/orvalen.desktop ||
    { echo "FAILED: the desktop entry does not pass files to orvalen"; failed=1; }

metainfo=("$share"/metainfo/*.metainfo.xml)
if ! appstreamcli validate --no-net --explain "${metainfo[@]}"; then
    echo "FAILED: appstreamcli validate ${metainfo[*]#"$root"}"
    failed=1
fi
# The desktop shows the program in German and Russian too.
for lang in de ru; do
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$lang\]=" "$share"/applications/orvalen.desktop ||
            { echo "FAILED: the desktop entry has no $key[$lang]"; failed=1; }
    done
    grep -q "<summary xml:lang=\"$lang\">" "${metainfo[@]}" ||
        { echo "FAILED: the metainfo has no summary in $lang"; failed=1; }
done

# The MIME package must build a database without a word of complaint.
mkdir -p "$root/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$share"/mime/packages/orvalen.xml "$root/mime/packages/"
XDG_DATA_DIRS=$root quiet_or_fail update-mime-database "$root/mime"

# The calculator's files are its type; Matrix Market files, which share the
# extension, and other files are not.
printf '2 2\r\n1 2 \r\n3 4 \r\n' >"$root/ours.mtx"
printf '%%%%MatrixMarket matrix array real general\n2 2\n1\n3\n2\n4\n' >"$root/market.mtx"
printf '2 2\r\n1 2 \r\n3 4 \r\n' >"$root/ours.txt"
for expected in ours.mtx=text/x-orvalen-matrix market.mtx=text/x-matrix-market ours.txt=text/plain; do
    name=${expected%%=*}
    type=$(XDG_DATA_HOME=$root/none XDG_DATA_DIRS=$root gio info -a standard::content-type "$root/$name" |
        sed -n 's/^ *standard::content-type: //p')
    [ "$type" = "${expected#*=}" ] || { echo "FAILED: $name is detected as $type, not ${expected#*=}"; failed=1; }
done

for page in "$share"/man/man1/*.1.gz; do
    # man prints the page on standard output and its complaints on standard error.
    said=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || said="man failed: $said"
    if [ -n "$said" ]; then
        echo "FAILED: man --warnings -l ${page#"$root"}"
        echo "$said"
        failed=1
    fi
done

exit $failed
