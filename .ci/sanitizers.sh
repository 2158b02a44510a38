#!/usr/bin/env bash
# The whole test suite, demo included, under AddressSanitizer with
# UndefinedBehaviorSanitizer, then the tests that start threads, processes or
# signal handlers under ThreadSanitizer (clang++, both stopping at their first
# report). Valgrind memcheck runs in .ci/run's Debug leg.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
# Instrumented tests run slower than the plain limit allows the demo.
# Line tables are all a report's stack needs, and cost far less to build than
# full debugging information.
instrumented=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG"
  -DZORVIK_TEST_TIMEOUT=900 -DZORVIK_WERROR=ON)
# The build-error tests check what the compilers print, which no sanitizer
# changes: the plain run of .ci/run has them.
compile_only='^(Declaration|FamilyDeclaration|FixtureDeclaration|TypedDeclaration|GoogleApi\.Unsupported)[0-9]*\.'

echo "== clang++, AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-ci/asan "${instrumented[@]}" -DCMAKE_CXX_FLAGS="${CXXFLAGS:-} \
-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
cmake --build build-ci/asan -j "$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-ci/asan --output-on-failure -j "$jobs" -E "$compile_only"

# ThreadSanitizer finds nothing in code that runs on one thread: it gets the
# executables whose code starts threads (entries with threads, the Google
# Benchmark front end's threads), child processes or signal handlers.
echo "== clang++, ThreadSanitizer"
cmake -S . -B build-ci/tsan "${instrumented[@]}" -DCMAKE_CXX_FLAGS="${CXXFLAGS:-} -fsanitize=thread"
threaded=(threads_test thread_team_test registry_threads_test counters_test interrupt_test
  worker_processes_test child_process_test)
cmake --build build-ci/tsan -j "$jobs" --target "${threaded[@]}" run_suite_zorvik
for test in "${threaded[@]}"; do
  echo "-- $test"
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 "build-ci/tsan/tests/$test" --gtest_brief=1
done
echo "-- the Google Benchmark front end's entries with threads"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  build-ci/tsan/tests/google_api/run_suite_zorvik --benchmark_filter=threads --benchmark_min_time=0.01 >/dev/null
