#!/bin/sh
# Film strips of the outros of the drawn play positions: docs/art/strips.sh OUTDIR [RUN...]
# (run from the source tree after a build). For each golden run tests/plays/level_p*
# (every play position; or the runs named, such as level_p5_win), one sheet OUTDIR/RUN.png: a picture every 2 ticks from
# 4 ticks before the input that decides the run to 24 ticks after its outcome (the first Win or Loose event of its trace). With
# GNORP_ASSETS set the pictures come from that folder.
out=${1:-/tmp/strips}
[ $# -gt 0 ] && shift
mkdir -p "$out" || exit 1
src=$(cd "$(dirname "$0")/../.." && pwd)
gnorp=$(pwd)/build/default/app/gnorp
if [ $# -gt 0 ]; then runs=$*; else
    runs=$(cd "$src/tests/plays" && ls level_p*_*.play | sed 's/\.play$//' | sort -V)
fi
status=0
for n in $runs; do
    script="$src/tests/plays/$n.play"
    trace="$out/$n.jsonl"
    if ! "$gnorp" play "$script" --trace "$trace"; then echo "$n: the run failed"; status=1; continue; fi
    # Trace lines start {"f":F, ...: the outcome's tick, then the last input at or before it.
    end=$(grep -m1 -E '"ev":"(Win|Loose)"' "$trace" | sed 's/^{"f":\([0-9]*\).*/\1/')
    if [ -z "$end" ]; then echo "$n: no outcome in the trace"; status=1; continue; fi
    cause=$(grep '"in":"down"' "$trace" | sed 's/^{"f":\([0-9]*\).*/\1/' | awk -v end="$end" '$1 <= end { t = $1 } END { print t + 0 }')
    from=$((cause > 4 ? cause - 4 : 0))
    "$gnorp" play "$script" --trace /dev/null --film-strip "$out/$n.png" --film-from "$from" --film-to $((end + 24)) ||
        { echo "$n: the strip failed"; status=1; }
    rm -f "$trace"
done
exit $status
