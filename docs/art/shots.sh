#!/bin/sh
# Screenshots of every script here: docs/art/shots.sh OUTDIR (run from the source tree after a build).
# One PNG per script (its last frame); the scripts that take shots of their own on the way write them into
# OUTDIR as well, since the runs work there. With GNORP_ASSETS set the pictures come from that folder.
out=${1:-/tmp/shots}
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
gnorp=$(pwd)/build/default/app/gnorp
cd "$out" || exit 1
for s in "$here"/*.play; do
    n=$(basename "$s" .play)
    "$gnorp" play "$s" --trace /dev/null --screenshot "$n.png" || echo "$n failed"
done
