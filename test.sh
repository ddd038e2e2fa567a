#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build and runs every test.
# Extra arguments go to ctest (for example: ./test.sh -L gfx).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh --package
scripts/check-includes.sh
scripts/check-casts.sh
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINDORA_SANITIZE=ON -DLINDORA_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD"
if ctest --output-on-failure -j"$(nproc)" "$@"; then exit 0; fi
# The display tests (test_platform_gtk, test_app_gtk) run against a real X server and window
# manager, whose timing a loaded machine can stretch: those that failed get one more run, one
# at a time. Any other failure, or a second one, fails the run.
failed=Testing/Temporary/LastTestsFailed.log
[ -s "$failed" ] || exit 1
desktop=$(for exe in tests/test_platform_gtk tests/test_app_gtk; do
  [ -x "$exe" ] && "$exe" --gtest_list_tests 2>/dev/null | awk '/^[^ ]/ {suite = $1; next} {print suite $1}' || true
done)
while IFS=: read -r _ name; do
  grep -qxF "$name" <<<"$desktop" || exit 1
done <"$failed"
echo "Only display tests failed; running them once more, one at a time:"
ctest --output-on-failure --rerun-failed -j1
