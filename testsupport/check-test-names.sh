#!/bin/sh
# Fails when a test's name holds the bytes of its parameter: a parameterised
# test without a PrintTo for its case gets a name with heap addresses in it,
# a different one on every run. $1 is ctest; runs in the build tree.
set -eu
unnamed=$("$1" -N | grep -E 'GetParam\(\) = [0-9]+-byte object' || true)
if [ -n "$unnamed" ]; then
    printf '%s\n' "$unnamed"
    echo "These cases print no name: give their type a PrintTo." >&2
    exit 1
fi
