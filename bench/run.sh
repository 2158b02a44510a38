#!/usr/bin/env bash
# Builds zorvik's benchmark suite optimised (Release, -O2) and prints its ten
# tables; about twelve minutes. Arguments go to zorvik_bench (--smoke, --rounds N,
# --tables N,N... for some of them).
# CXX chooses the compiler (one build directory per compiler),
# ZORVIK_BENCH_BUILD overrides the build directory, and ZORVIK_BENCH_LINK gives
# every program linker flags (say "-fuse-ld=lld -Wl,--icf=all").
set -euo pipefail
cd "$(dirname "$0")/.."
default=build-bench
if [ -n "${CXX:-}" ]; then
  default="build-bench-${CXX##*/}"
fi
build=${ZORVIK_BENCH_BUILD:-$default}
cmake -S bench -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZORVIK_BENCH_LINK_FLAGS="${ZORVIK_BENCH_LINK:-}" >/dev/null
cmake --build "$build" >/dev/null
"$build/zorvik_bench" "$@"
