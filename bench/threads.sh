#!/usr/bin/env bash
# The threads table: a counter shared by all threads against one counter per
# thread at 1, 2 and 4 threads, and a body that sleeps 1 ms, measured by zorvik
# and by Google Benchmark one after the other, each pinned to the same cores:
# ZORVIK_BENCH_CPUS, or the ZORVIK_BENCH_CORES (default four) that were idlest
# over the second before (a shared machine's busy cores would deschedule a
# thread mid-sample). ZORVIK_BENCH_ZORVIK names another zorvik program to run
# in place of this build's (an older build, say). --smoke runs both at a
# fraction of the time; its figures mean nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZORVIK_BENCH_BUILD:-build-bench}
cmake -S bench -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_threads_zorvik bench_threads_google >/dev/null
idlest() {
  python3 - "${ZORVIK_BENCH_CORES:-4}" <<'PY'
import sys, time
def idle():
    with open("/proc/stat") as stat:
        return {f[0]: int(f[4]) for f in (l.split() for l in stat) if f[0][3:].isdigit()}
before = idle(); time.sleep(1); after = idle()
cores = sorted(after, key=lambda c: after[c] - before[c], reverse=True)[:int(sys.argv[1])]
print(",".join(sorted((c[3:] for c in cores), key=int)))
PY
}
cpus=${ZORVIK_BENCH_CPUS:-$(idlest)}
zorvik=${ZORVIK_BENCH_ZORVIK:-$build/bench_threads_zorvik}
zorvik_time=(--min-time=1 --min-samples=30)
google_time=(--benchmark_min_time=1 --benchmark_repetitions=5)
if [ "${1:-}" = "--smoke" ]; then
  zorvik_time=(--min-time=0.01 --min-samples=2 --sample-time=0.001)
  google_time=(--benchmark_min_time=0.01)
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
taskset -c "$cpus" "$zorvik" "${zorvik_time[@]}" --json="$out/zorvik.json" \
  --color=never --no-summary >/dev/null
taskset -c "$cpus" "$build/bench_threads_google" "${google_time[@]}" \
  --benchmark_out="$out/google.json" --benchmark_out_format=json >/dev/null 2>&1
echo "Threads and CPU time, pinned to CPUs $cpus (ns per call of one thread; cpu: all threads)"
python3 bench/threads_table.py "$out/zorvik.json" "$out/google.json"
