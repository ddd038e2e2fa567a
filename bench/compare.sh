#!/usr/bin/env bash
# Runs two builds of one benchmark program in turns (A B A B ...) and prints, for every
# benchmark's time per iteration and every counter ending in _ms, the median over the runs of
# each build and their ratio B / A.
#
#   bench/compare.sh A_BINARY B_BINARY [RUNS]   (RUNS defaults to 10)
#
# The offscreen benchmarks need the tests' font configuration; it is set when not given.
set -euo pipefail
a=$1 b=$2 runs=${3:-10}
export FONTCONFIG_FILE=${FONTCONFIG_FILE:-"$(cd "$(dirname "$0")/.." && pwd)/tests/fonts/fonts.conf"}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((i = 0; i < runs; i++)); do
    "$a" --benchmark_format=json >"$out/a$i.json" 2>/dev/null
    "$b" --benchmark_format=json >"$out/b$i.json" 2>/dev/null
done
python3 - "$out" "$runs" <<'PY'
import json, statistics, sys
folder, runs = sys.argv[1], int(sys.argv[2])
def figures(prefix):
    values = {}
    for i in range(runs):
        for bench in json.load(open(f"{folder}/{prefix}{i}.json"))["benchmarks"]:
            name = bench["name"].split("/iterations")[0]
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench.get("time_unit", "ns")]
            values.setdefault(f"{name} time_ms", []).append(bench["real_time"] * scale)
            for key, v in bench.items():
                if key.endswith("_ms") and isinstance(v, (int, float)):
                    values.setdefault(f"{name} {key}", []).append(v)
    return {k: statistics.median(v) for k, v in values.items()}
a, b = figures("a"), figures("b")
print(f"{'figure':58} {'A':>9} {'B':>9} {'B / A':>7}")
for k in a:
    if k in b:
        print(f"{k:58} {a[k]:9.4f} {b[k]:9.4f} {b[k] / a[k]:7.3f}")
PY
