#!/bin/bash
# The real programs on a really full disk: a small tmpfs holds a copy of the data set
# and a filler that takes every free block. Each write that finds no room ends with
# the run-time error report or, on the settings screen, with its message; every file
# stays byte for byte as it was and no temporary file is left:
#   - the forecast writing a report over an old one of the same name;
#   - the chart program adding a new place to geo.dta (L L, a name, coordinates);
#   - the settings screen saving a change (U, Del, F2): it stays, shows the failure;
#   - the forecast adding a printout to the day's printout file.
# Mounting needs root (or the right to mount); where it cannot be done the test is
# skipped (exit 77).
# Usage: full_disk_test.sh <forecast> <chart_render> <data directory>
set -u
forecast=$1
render=$2
data=$3

# Room for the data set (about 2.5 MB in small files) and a little more.
. "$(dirname "$0")/../support/small_disk.sh" 6m
mkdir "$work/before"

cp -r "$data/." "$disk/" || fail "copying $data"
cd "$disk" || fail "no $disk"
old_report=MO2103-5.TXT
printf 'the old report\r\n' > "$old_report"
cp -r "$disk/." "$work/before/"
# Fill every free block; tmpfs gives each file's data whole pages, so a file
# created now can take no byte.
dd if=/dev/zero of=filler bs=64k 2> /dev/null
dd if=/dev/zero of=filler.last bs=1 2> /dev/null
if printf x 2> /dev/null > probe && [ -s probe ]; then fail "the disk is not full"; fi
rm -f probe

# Everything as it was: the same names (none added, hidden ones included) and the
# same bytes.
unchanged() {
  diff -r -x filler -x filler.last "$work/before" "$disk" > "$work/diff" 2>&1 ||
    fail "$1: the files changed: $(head -n 5 "$work/diff")"
}
# The run-time error report printed last, and the exit status it gives.
ends_with_report() {
  local what=$1 status=$2 output=$3 report=$4
  grep -aq "$report" "$output" || fail "$what: no \"$report\": $(tail -c 300 "$output")"
  [ "$status" -eq 101 ] || fail "$what: exit status $status, not 101"
}

# 1. The forecast: the first progression, ordinary forecast on screen, a date,
# two periods. The first period's report cannot be written.
printf '\r\r\r21.03.1995\r  ' | "$forecast" > "$work/forecast.out" 2>&1
ends_with_report "the forecast" $? "$work/forecast.out" "Runtime error 101 at $old_report"
unchanged "the forecast"

# 2. L shows the stored local chart, L again opens the place box: a new place,
# with its coordinates, appended to geo.dta.
"$render" "$work/place.png" 'llnovoe<Enter>55.4537.37' > "$work/place.out" 2>&1
ends_with_report "the new place" $? "$work/place.out" "Runtime error 101 at geo.dta"
unchanged "the new place"

# 3. The settings saved after a change: the screen stays (chart_render writes it when
# the keys run out) with the light-red failure message on its message line.
"$render" "$work/settings.png" 'u<Del><F2>' > "$work/settings.out" 2>&1 ||
  fail "the settings save: the screen did not stay: $(cat "$work/settings.out")"
unchanged "the settings save"
python3 - "$work/settings.png" << 'EOF' || fail "the settings save: no failure message shown"
# The PNG is 640x480, 8-bit indexed, every row unfiltered: count light red (index 12)
# on the message line.
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
rows = zlib.decompress(idat)
red = 0
for y in range(38, 50):
    row = rows[y * 641:(y + 1) * 641]
    if row[0] != 0:
        sys.exit("row %d is filtered" % y)
    red += row[1:].count(12)
sys.exit(0 if red >= 50 else 1)
EOF

# 4. The day's printout file, with printing chosen and no print destination (a
# stand-in lpstat that knows none): Enter keeps the printout in PRN-DDMMYYYY.TXT.
# A long old file and room for the report but not for the file with the printout
# added: the old file stays whole and the report reads 101 at it.
rm -f filler filler.last "$old_report"
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/lpstat"
chmod +x "$work/bin/lpstat"
prn=PRN-$(date +%d%m%Y).TXT
for i in $(seq 4000); do printf 'an old printout line %05d\r\n' "$i"; done > "$prn"
rm -rf "$work/before" && mkdir "$work/before" && cp -r "$disk/." "$work/before/"
dd if=/dev/zero of=room bs=64k count=1 2> /dev/null
dd if=/dev/zero of=filler bs=64k 2> /dev/null
dd if=/dev/zero of=filler.last bs=1 2> /dev/null
rm -f room
printf '\r\rp21.03.1995\r \r\x1b\x1b' | PATH="$work/bin:$PATH" "$forecast" > "$work/prn.out" 2>&1
ends_with_report "the printout file" $? "$work/prn.out" "Runtime error 101 at $prn"
cmp -s "$prn" "$work/before/$prn" || fail "the printout file changed"
diff -r -x filler -x filler.last -x 'MO2103-*' "$work/before" "$disk" > "$work/diff" 2>&1 ||
  fail "the printout file: the files changed: $(head -n 5 "$work/diff")"

echo "PASS"
