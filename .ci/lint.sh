#!/usr/bin/env bash
# Formatting of every tracked C++ file, and clang-tidy over the library
# (src/ and include/) with its warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== clang-format over every tracked C++ file"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== clang-tidy over src/ and include/"
# The compile database holds the library's sources alone; .clang-tidy's
# header filter brings in include/ and the private headers.
cmake -S . -B build-ci/tidy -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DZORVIK_BUILD_TESTS=OFF -DZORVIK_BUILD_DEMO=OFF -DZORVIK_WERROR=ON
run-clang-tidy -p build-ci/tidy -quiet -j "$(nproc)"
