#!/usr/bin/env bash
# zorvik as other projects use it: examples/consumer built four ways
# (find_package from zorvik's build tree, before any install; find_package from
# a fresh install prefix; add_subdirectory of the source tree; a plain compiler
# command line with pkg-config and zorvik_main.pc), static and shared; each
# consumer runs and its report is checked, and two runs' JSON results are
# compared with compare.py and with the installed zorvik-compare.
set -euo pipefail
cd "$(dirname "$0")/.."

python=/usr/bin/python3
out=build-ci/adopt
rm -rf "$out"
mkdir -p "$out"

# ZORVIK_ADOPT_BUILD_OFF and ZORVIK_ADOPT_BUILD_ON may name zorvik build trees
# of that linkage, already built with its install rules (.ci/run passes its own
# legs' builds); otherwise this script builds the libraries itself.
for linkage in OFF ON; do
  prefix="$PWD/$out/prefix-$linkage"
  given="ZORVIK_ADOPT_BUILD_$linkage"
  zorvik="${!given:-}"
  if [ -z "$zorvik" ]; then
    zorvik="$out/zorvik-$linkage"
    echo "== build zorvik, BUILD_SHARED_LIBS=$linkage"
    cmake -S . -B "$zorvik" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVIK_WERROR=ON \
      -DBUILD_SHARED_LIBS="$linkage" -DZORVIK_BUILD_TESTS=OFF -DZORVIK_BUILD_DEMO=OFF \
      -DZORVIK_INSTALL=ON
    cmake --build "$zorvik"
  fi
  zorvik="$(cd "$zorvik" && pwd)"

  echo "== consumer through find_package from the build tree, BUILD_SHARED_LIBS=$linkage"
  build="$out/build-tree-$linkage"
  # Here and from the prefix the consumer builds alone, so ZORVIK_WERROR has no
  # target to act on.
  cmake -S examples/consumer -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -Dzorvik_DIR="$zorvik"
  cmake --build "$build"
  "$build/consumer" >"$build/report.txt"
  $python .ci/check_consumer.py report "$build/report.txt"

  echo "== install into a fresh prefix, BUILD_SHARED_LIBS=$linkage"
  cmake --install "$zorvik" --prefix "$prefix"
  libdir=$(dirname "$(find "$prefix" -name zorvik.pc)")/..
  test -f "$prefix/include/zorvik/zorvik.h"
  test -f "$libdir/cmake/zorvik/zorvikConfig.cmake"
  test -f "$libdir/cmake/zorvik/zorvikConfigVersion.cmake"
  export PKG_CONFIG_PATH="$libdir/pkgconfig"
  # A static zorvik must tell its users so, through both package files.
  cflags=$(pkg-config --cflags zorvik)
  targets=$(cat "$libdir/cmake/zorvik/zorvikTargets.cmake")
  if [ "$linkage" = OFF ]; then
    [[ $cflags == *-DZORVIK_STATIC_DEFINE* && $targets == *ZORVIK_STATIC_DEFINE* ]]
  else
    [[ $cflags != *ZORVIK_STATIC_DEFINE* && $targets != *ZORVIK_STATIC_DEFINE* ]]
  fi

  echo "== consumer through find_package from the prefix, BUILD_SHARED_LIBS=$linkage"
  build="$out/find-$linkage"
  cmake -S examples/consumer -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix"
  cmake --build "$build"
  "$build/consumer" --json="$build/first.json" >"$build/report.txt"
  $python .ci/check_consumer.py report "$build/report.txt"
  # The installed zorvik-compare runs from the prefix, beside a shared libzorvik too.
  "$prefix/bin/zorvik-compare" "$build/first.json" "$build/first.json" --fail-above=10 \
    >"$build/compare.txt"
  grep -q '^\[  PASSED  \] no entry slower by more than 10 %' "$build/compare.txt"

  # A subproject builds zorvik from its sources whatever the linkage: once,
  # static, is enough to check that it builds its libraries alone.
  if [ "$linkage" = OFF ]; then
    echo "== consumer through add_subdirectory, BUILD_SHARED_LIBS=$linkage"
    build="$out/subdirectory-$linkage"
    cmake -S examples/consumer -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZORVIK_SOURCE_DIR="$PWD" -DBUILD_SHARED_LIBS="$linkage" -DZORVIK_WERROR=ON
    cmake --build "$build"
    # As a subproject zorvik builds its libraries only.
    [[ ! -e $build/zorvik/tests && ! -e $build/zorvik/demo ]]
    "$build/consumer" >"$build/report.txt"
    $python .ci/check_consumer.py report "$build/report.txt"
  fi

  echo "== consumer through pkg-config, BUILD_SHARED_LIBS=$linkage"
  build="$out/pkg-config-$linkage"
  mkdir -p "$build"
  # zorvik.pc is the library alone; zorvik_main.pc adds the archive with main
  # before it, and zorvik's compiler flags.
  [[ $(pkg-config --libs zorvik) != *zorvik_main* ]]
  [[ $(pkg-config --libs zorvik_main) == *"-lzorvik_main -lzorvik"* ]]
  [[ $(pkg-config --cflags zorvik_main) == "$cflags" ]]
  # shellcheck disable=SC2046 # the flags are meant to split
  c++ -std=c++17 -O2 -Wall -Wextra -Wpedantic -Werror examples/consumer/consumer.cpp \
    $(pkg-config --cflags --libs zorvik_main) -o "$build/consumer"
  LD_LIBRARY_PATH="$libdir" "$build/consumer" >"$build/report.txt"
  $python .ci/check_consumer.py report "$build/report.txt"
done

echo "== two runs compared by compare.py"
"$out/find-OFF/consumer" --json="$out/find-OFF/second.json" >/dev/null
$python .ci/check_consumer.py compare "$out/find-OFF/first.json" "$out/find-OFF/second.json"
# Without --fail-above the comparison reports and never fails.
"$out/prefix-OFF/bin/zorvik-compare" "$out/find-OFF/first.json" "$out/find-OFF/second.json"
