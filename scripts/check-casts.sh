#!/usr/bin/env bash
# Checks that pointers travel through message parameters only by the typed-message helper.
#
# A reinterpret_cast in src/bars or src/settings, or in src/ui outside src/ui/MessageParams.h,
# is a violation: message parameters are packed and unpacked there alone, and nothing else in
# those folders has cause for the cast (pixel memory lives in src/gfx, the toolkit's types in
# the backends).
#
# Usage: scripts/check-casts.sh [ROOT]   (ROOT defaults to the repository)
# Prints each violation as FILE:LINE: message; exits 1 when there is any.
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

helper=src/ui/MessageParams.h
found=$(find src/bars src/settings src/ui -type f \( -name '*.cpp' -o -name '*.h' \) ! -path "$helper" -print0 |
    sort -z | xargs -0 grep -nH -w 'reinterpret_cast' || true)
if [[ -n $found ]]; then
    while IFS= read -r hit; do
        echo "${hit%%:*}:$(cut -d: -f2 <<<"$hit"): reinterpret_cast outside $helper"
    done <<<"$found"
    exit 1
fi
echo "no reinterpret_cast outside $helper"
