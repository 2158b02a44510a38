#!/usr/bin/env bash
# CI for the benchmark suite: builds bench/ with g++ and runs its smoke mode
# once, which checks that every measuring program runs and every table prints,
# then the before/after table with the same build standing in for an older one
# (the table's shape is what CI checks, not its figures). The full runs (bench/run.sh, bench/before_after.sh) are for
# people, not for CI.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== bench/, g++"
cmake -S bench -B build-ci/bench-g++ -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=g++ -DZORVIK_WERROR=ON
cmake --build build-ci/bench-g++
echo "== bench/ smoke run"
"build-ci/bench-g++/zorvik_bench" --smoke
echo "== bench/ smoke run of the threads table"
ZORVIK_BENCH_BUILD="build-ci/bench-g++" bench/threads.sh --smoke
echo "== bench/ smoke run of the Google Benchmark-style suite under both harnesses"
bench/google_style_table.py --build "build-ci/bench-g++" --smoke >/dev/null
echo "== bench/ smoke run of bench_throughput"
"build-ci/bench-g++/bench_throughput" --smoke >/dev/null
echo "== bench/ smoke run of the history tables"
python3 bench/history_table.py "build-ci/bench-g++" --smoke >/dev/null
echo "== bench/ smoke run of the before/after table"
"build-ci/bench-g++/zorvik_bench" --smoke --before build-ci/bench-g++ --before-label "the same build"
