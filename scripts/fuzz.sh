#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`, clang) and runs each over its seed corpus in fuzz/corpus for
# a bounded time: scripts/fuzz.sh [SECONDS_PER_TARGET] (default 20). Without clang++ it says so and exits 0,
# so CI machines without clang skip it. New inputs go to build/fuzz/corpus-*, the seeds stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipped" >&2
  exit 0
fi
jobs=$(( $(nproc) < 3 ? $(nproc) : 3 ))
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

for target in store script asset; do
  work="build/fuzz/corpus-$target"
  mkdir -p "$work"
  echo "fuzz: ${target}_fuzz for ${seconds} s"
  rc=0
  "build/fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/${target}-" "$work" "fuzz/corpus/$target" >"$work.log" 2>&1 || rc=$?
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "$work.log" || true
  if [[ $rc -ne 0 ]]; then
    tail -n 40 "$work.log" >&2
    echo "fuzz: ${target}_fuzz found a failing input (saved as build/fuzz/${target}-*)" >&2
    exit 1
  fi
done
