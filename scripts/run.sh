#!/usr/bin/env bash
# Builds the game and starts it: the desktop window when SDL is available. Arguments go to gnorp
# (e.g. scripts/run.sh play tests/plays/demo-tap.play).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target gnorp
exec build/default/app/gnorp "$@"
