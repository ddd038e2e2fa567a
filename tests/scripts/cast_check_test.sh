#!/usr/bin/env bash
# The cast check passes on the real tree and fails on copies with a planted cast.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check="$repo/scripts/check-casts.sh"
source "$(dirname "$0")/check_test_support.sh"
cast='    auto* p = reinterpret_cast<WindowPos*>(m.lParam);'

copy_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    cp -r "$repo/src" "$work/tree/"
}

plant() {  # file
    printf '%s\n' "$cast" >>"$work/tree/$1"
}

expect "real tree" 0 "no reinterpret_cast outside" "$repo"

for file in src/bars/model/FormObserver.cpp src/bars/docks/DockSite.h src/settings/PFormSettings.cpp src/ui/Window.cpp \
    src/ui/Window.h; do
    copy_tree
    plant "$file"
    expect "a cast in $file" 1 "$file:" "$work/tree"
done

# The helper itself, and the pixel memory of the drawing layer, may cast.
copy_tree
plant src/ui/MessageParams.h
plant src/gfx/Bitmap.cpp
expect "casts in the helper and in gfx" 0 "no reinterpret_cast outside" "$work/tree"

if ((failures > 0)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "cast check cases: all passed"
