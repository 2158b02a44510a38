#!/usr/bin/env bash
# CI for the benchmark suite: builds bench/ with g++ and clang++ and runs its
# smoke mode once, which checks that every measuring program runs and every
# table prints, then the before/after table with the clang++ build standing in
# for an older one. The full runs (bench/run.sh, bench/before_after.sh) are for
# people, not for CI.
set -euo pipefail
cd "$(dirname "$0")/.."

for compiler in g++ clang++; do
  echo "== bench/, $compiler"
  cmake -S bench -B "build-ci/bench-$compiler" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$compiler" -DZORVIK_WERROR=ON
  cmake --build "build-ci/bench-$compiler"
done
echo "== bench/ smoke run"
"build-ci/bench-g++/zorvik_bench" --smoke
echo "== bench/ smoke run of the threads table"
ZORVIK_BENCH_BUILD="build-ci/bench-g++" bench/threads.sh --smoke
echo "== bench/ smoke run of bench_throughput"
"build-ci/bench-g++/bench_throughput" --smoke >/dev/null
echo "== bench/ smoke run of the history tables"
python3 bench/history_table.py "build-ci/bench-g++" --smoke >/dev/null
echo "== bench/ smoke run of the before/after table"
"build-ci/bench-g++/zorvik_bench" --smoke --before "build-ci/bench-clang++" --before-label "clang++"
