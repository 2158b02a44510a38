#!/usr/bin/env bash
# Builds the overhead, time-outside and floor programs of an older commit, its
# own bench/ against its own zorvik (this tree's bench/ follows this tree's
# internals), beside this tree's build (bench/run.sh's), and prints the
# before/after table: the two run one after the other, the order alternating.
# The default commit, 4d82381, is the last before every sample was kept in the
# record. About seven minutes; arguments after the commit go to zorvik_bench
# (--smoke, --rounds N). The older tree and its build live in a temporary
# directory under /tmp, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-4d82381}
shift || true
before=$(mktemp -d /tmp/zorvik-before.XXXXXX)
trap 'rm -rf "$before"' EXIT
mkdir "$before/src"
git archive "$commit" | tar -x -C "$before/src"
cmake -S "$before/src/bench" -B "$before/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$before/build" --target bench_overhead bench_outside >/dev/null
# The floor's program, where the older library builds it.
cmake --build "$before/build" --target bench_floor >/dev/null 2>&1 || true

# This tree's build and run, as bench/run.sh makes them.
bench/run.sh --before "$before/build" \
  --before-label "$(git log -1 --format='%h ("%s")' "$commit")" "$@"
