#!/usr/bin/env bash
# The threads table: a counter shared by all threads against one counter per
# thread at 1, 2 and 4 threads, and a body that sleeps 1 ms, measured by zorvik
# and by Google Benchmark one after the other, each pinned to the same four
# cores (ZORVIK_BENCH_CPUS, by default the machine's last four). --smoke runs
# both at a fraction of the time; its figures mean nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZORVIK_BENCH_BUILD:-build-bench}
cmake -S bench -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_threads_zorvik bench_threads_google >/dev/null
last=$(($(nproc) - 1))
cpus=${ZORVIK_BENCH_CPUS:-$((last - 3))-$last}
zorvik_time=(--min-time=1 --min-samples=30)
google_time=(--benchmark_min_time=1 --benchmark_repetitions=5)
if [ "${1:-}" = "--smoke" ]; then
  zorvik_time=(--min-time=0.01 --min-samples=2 --sample-time=0.001)
  google_time=(--benchmark_min_time=0.01)
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
taskset -c "$cpus" "$build/bench_threads_zorvik" "${zorvik_time[@]}" --json="$out/zorvik.json" \
  --color=never --no-summary >/dev/null
taskset -c "$cpus" "$build/bench_threads_google" "${google_time[@]}" \
  --benchmark_out="$out/google.json" --benchmark_out_format=json >/dev/null 2>&1
echo "Threads and CPU time, pinned to CPUs $cpus (ns per call of one thread; cpu: all threads)"
python3 bench/threads_table.py "$out/zorvik.json" "$out/google.json"
