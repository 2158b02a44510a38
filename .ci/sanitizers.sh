#!/usr/bin/env bash
# The whole test suite, demo included, under AddressSanitizer with
# UndefinedBehaviorSanitizer and then under ThreadSanitizer (clang++, both
# stopping at their first report), and every executable that uses the manual
# clock under valgrind memcheck, which also fails on blocks left at exit.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
# Instrumented tests run slower than the plain limit allows the demo.
instrumented=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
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

echo "== clang++, ThreadSanitizer"
cmake -S . -B build-ci/tsan "${instrumented[@]}" -DCMAKE_CXX_FLAGS="${CXXFLAGS:-} -fsanitize=thread"
cmake --build build-ci/tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-ci/tsan --output-on-failure -j "$jobs" -E "$compile_only"

echo "== valgrind memcheck over the executables that use the manual clock"
cmake -S . -B build-ci/memcheck -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVIK_BUILD_DEMO=OFF \
  -DZORVIK_MEMCHECK=ON -DZORVIK_WERROR=ON
cmake --build build-ci/memcheck -j "$jobs"
ctest --test-dir build-ci/memcheck --output-on-failure -j "$jobs" -L memcheck
