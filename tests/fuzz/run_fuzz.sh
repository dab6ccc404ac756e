#!/bin/bash
# Runs one fuzz target for $FUZZ_SECONDS seconds (default 3) over its seed corpus.
# Usage: run_fuzz.sh <target binary> <seed corpus directory> <work directory> [seed file]
#        [more libFuzzer options, one word]
# New inputs go to <work>/corpus/<target>, findings to <work>/findings/<target>; the
# executions are recorded in <work>/summary/<target>.txt, its output in .log.
set -u
binary=$1
seeds=$2
work=$3
seed_file=${4:-}
more=${5:-}
name=$(basename "$binary")
seconds=${FUZZ_SECONDS:-3}

corpus=$work/corpus/$name
findings=$work/findings/$name
mkdir -p "$corpus" "$findings" "$work/summary"
[ -d "$seeds" ] || seeds=""
[ -n "$seed_file" ] && [ -f "$seed_file" ] && cp "$seed_file" "$corpus/delivered"
log=$work/summary/$name.log
# Inputs up to twice the delivered file (8 KiB at least), so that no seed is cut.
max_len=8192
if [ -n "$seed_file" ] && [ -f "$seed_file" ]; then
  size=$(stat -c %s "$seed_file")
  [ $((2 * size)) -gt $max_len ] && max_len=$((2 * size))
fi

# The working directories on a memory file system where there is one: the programs
# flush what they write to the disk, which a disk makes slow.
if [ -z "${FUZZ_TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
elif [ -n "${FUZZ_TMPDIR:-}" ]; then
  export TMPDIR=$FUZZ_TMPDIR
fi

"$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=$max_len \
  -print_final_stats=1 -artifact_prefix="$findings/" ${more:+"$more"} "$corpus" ${seeds:+"$seeds"} > "$log" 2>&1
status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
echo "$name: ${runs:-?} executions in $seconds s, status $status" | tee "$work/summary/$name.txt"
if [ "$status" != 0 ]; then
  tail -n 60 "$log"
  echo "findings in $findings"
fi
exit "$status"
