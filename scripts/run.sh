#!/usr/bin/env bash
# Builds the game and starts it: the desktop window when SDL is available. Arguments go to gnorp and
# relative paths in them are taken from the caller's directory
# (e.g. scripts/run.sh play tests/plays/demo-tap.play).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

(
  cd "$root"
  scripts/setup.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target gnorp
)
exec "$root/build/default/app/gnorp" "$@"
