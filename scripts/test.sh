#!/usr/bin/env bash
# The full check: dependencies, the default build with every test, then every test again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the picture and window tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# The picture and window tests again under ThreadSanitizer (the raster cache's workers, the strips, the
# sound worker); tests/tsan.supp lists what is not the game's.
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
