#!/bin/bash
# An unfinished replacement of the chart files on a read-only disk can be neither
# finished nor rolled back: the forecast and a return of natal refuse to read the
# chart, say why, and change nothing. A small tmpfs holds a copy of the data set
# with the replacement left as a kill after its marker leaves it, then is mounted
# read-only. Mounting needs root (or the right to mount); where it cannot be done
# the test is skipped (exit 77).
# Usage: read_only_replacement_test.sh <natal> <forecast> <data directory>
set -u
natal=$1
forecast=$2
data=$3

. "$(dirname "$0")/../support/small_disk.sh" 8m
cp -r "$data/." "$disk/" || fail "copying $data"
cd "$disk" || fail "no $disk"
# Committed, the old org1.dta moved aside, the new one not yet in place.
mkdir .natal-ro1234
printf 'org1.dta\n' > .natal-ro1234/commit
printf 'new\r\n' > .natal-ro1234/new.org1.dta
mv org1.dta .natal-ro1234/old.org1.dta
mount -o remount,ro "$disk" || fail "cannot make the disk read-only"
listing=$(ls -laR "$disk" | md5sum)

printf '\033' | "$forecast" > "$work/forecast.out" 2>&1
status=$?
[ "$status" -eq 5 ] || fail "the forecast: exit status $status, not 5: $(tail -c 300 "$work/forecast.out")"
grep -aq "не может быть ни завершена, ни отменена" "$work/forecast.out" ||
  fail "the forecast does not say why: $(tail -c 300 "$work/forecast.out")"

"$natal" --solar 2020 --force > "$work/natal.out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "the return: exit status $status, not 1: $(cat "$work/natal.out")"
grep -q ".natal-ro1234" "$work/natal.out" || fail "the return does not name it: $(cat "$work/natal.out")"

[ "$(ls -laR "$disk" | md5sum)" = "$listing" ] || fail "the disk changed"
echo "PASS"
