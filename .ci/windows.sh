#!/usr/bin/env bash
# CI for Windows: cross-builds the library, the tests and the demo with
# mingw-w64, static and shared, and runs the tests under Wine (against the DLLs
# those that cross their boundary); then builds
# once more, without running, with a toolchain file that lets find_package
# find the host's packages, as most toolchain files do. The demo's test
# checks its exit status, its 24 report lines and that its redirected output
# holds nothing but printable text and CR LF line ends.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

WINEPREFIX=$(mktemp -d)
# Wine's debugger would catch a test's deliberately crashing child and keep it
# alive past the test's time bound: a crash ends the child, as on Windows
# without a debugger.
WINEDLLOVERRIDES="winedbg.exe=d"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES
stop_wine() {
  wineserver -k || true
  rm -rf "$WINEPREFIX"
}
trap stop_wine EXIT

# A server started by one of the tests would inherit that test's output pipe
# and keep ctest waiting on it; this one outlives every test and is stopped at
# the end. The first start creates the prefix and takes a few seconds.
echo "== Wine prefix in $WINEPREFIX"
wineserver -p
wine wineboot --init </dev/null >/dev/null 2>&1

# Every test runs against the static libraries. Against the DLLs: the
# libraries, the programs and the tests that cross the DLL's boundary at run
# time (the report, the demo, threads, child processes, interrupts); every
# other test links the same exports.
shared_tests=(demo_test golden_test threads_test worker_processes_test child_process_test interrupt_test)
shared_names='^(Demo|GoldenReport|ReportedTimes|ThreadedDeclarations|ThreadedRun|WorkerProcesses|RunChild|Interrupt)\.'
for linkage in OFF ON; do
  build="build-ci/windows-$linkage"
  echo "== mingw-w64 under Wine, BUILD_SHARED_LIBS=$linkage"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DBUILD_SHARED_LIBS="$linkage" \
    -DZORVIK_WERROR=ON
  # Wine now and then fails to start a program at all (an instant failure with
  # no output), so a failed test runs once more; one that fails twice fails
  # the run, and the first failure stays in the log.
  if [ "$linkage" = OFF ]; then
    cmake --build "$build" -j "$jobs"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --repeat until-pass:2 </dev/null
  else
    cmake --build "$build" -j "$jobs" --target zorvik zorvik_main zorvik_benchmark zorvik_benchmark_main zorvik-compare \
      "${shared_tests[@]}"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --repeat until-pass:2 -R "$shared_names" </dev/null
  fi
done

build=build-ci/windows-plain
# The library alone: its reader of saved results is what includes nlohmann's
# headers, whose folder must not shadow the target's C library.
echo "== mingw-w64 with an ordinary toolchain file, the library built"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=tests/toolchains/mingw-w64-x86_64-plain.cmake -DZORVIK_WERROR=ON \
  -DZORVIK_BUILD_TESTS=OFF -DZORVIK_BUILD_DEMO=OFF
cmake --build "$build" -j "$jobs" --target zorvik
