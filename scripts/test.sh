#!/usr/bin/env bash
# The full check: dependencies, the default build with every test, then the platform and runner tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs" --target platform_tests runner_tests
export GNORP_ASSETS="$PWD/assets"
for t in platform_tests runner_tests; do
  echo "== $t (asan)"
  "build/asan/tests/$t" --gtest_brief=1
done
