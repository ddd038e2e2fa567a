#!/usr/bin/env bash
# Runs the display tests (test_platform_gtk and test_app_gtk, each under its own Xvfb with
# openbox where a test asks for it) N times in a row while stress-ng loads two cores, and logs
# every run. No retries: a run is green only when both suites pass at the first try.
#
#   scripts/display-stress.sh [-b] [N]
#
#   N    how many runs (default 10)
#   -b   run in the background and return at once
#
# Builds the sanitizer build's two display test programs first (build/test, configured as
# test.sh does). Installs stress-ng with apt-get when it is missing. The log of each run is
# build/test/stress/run-<i>.log; build/test/stress/summary.log has one line per run (start
# time, duration, result) and the final tally. The exit status is non-zero when a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

background=0
while getopts "b" opt; do
    case $opt in
    b) background=1 ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
runs=${1:-10}

BUILD=build/test
OUT=$BUILD/stress
if [ "$background" = 1 ]; then
    mkdir -p "$OUT"
    nohup "$0" "$runs" >"$OUT/background.log" 2>&1 &
    echo "running in the background (pid $!); summary: $OUT/summary.log"
    exit 0
fi

if ! command -v stress-ng >/dev/null; then
    apt-get install -y stress-ng >/dev/null
fi
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINDORA_SANITIZE=ON -DLINDORA_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" -j2 --target test_platform_gtk test_app_gtk lindora

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

mkdir -p "$OUT"
rm -f "$OUT"/run-*.log
summary=$OUT/summary.log
echo "display tests under stress-ng --cpu 2, $runs runs, $(date -u +%FT%TZ), commit $(git rev-parse --short HEAD)" \
    >"$summary"

stress-ng --cpu 2 --timeout 0 --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT

# test_platform_gtk's tests carry the label gtk; test_app_gtk's share the label app with the
# offscreen app tests, so they go by name.
app=$(cd "$BUILD" && tests/test_app_gtk --gtest_list_tests | awk '/^[^ ]/ {suite = $1; next} {print suite $1}' |
    sed 's/[.]/\\./g' | paste -sd'|')

failed=0
for i in $(seq 1 "$runs"); do
    log=$OUT/run-$i.log
    start=$(date +%s)
    # One test at a time, as they share the desktop lock anyway.
    if (cd "$BUILD" && ctest --output-on-failure -j1 -L '^gtk$' && ctest --output-on-failure -j1 -R "^($app)\$") \
        >"$log" 2>&1; then
        result=green
    else
        result=FAILED
        failed=$((failed + 1))
    fi
    tests=$(grep -Eo 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | paste -sd';' || true)
    echo "run $i: $(date -u -d "@$start" +%T) $(($(date +%s) - start)) s $result ($tests)" | tee -a "$summary"
done
echo "$((runs - failed)) of $runs runs green" | tee -a "$summary"
[ "$failed" = 0 ]
