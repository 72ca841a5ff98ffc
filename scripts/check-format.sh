#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it
# with the tree's .clang-format, naming each such place. clang-format 14 is
# Debian 12's; another version may wrap some lines differently.
#   scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
