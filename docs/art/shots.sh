#!/bin/sh
# Screenshots of every shell screen: docs/art/shots.sh OUTDIR (run from the source tree after a build).
# With GNORP_ASSETS set the pictures come from that folder.
out=${1:-/tmp/shots}
mkdir -p "$out"
here=$(dirname "$0")
for s in "$here"/*.play; do
    n=$(basename "$s" .play)
    build/default/app/gnorp play "$s" --trace /dev/null --screenshot "$out/$n.png" || echo "$n failed"
done
