#!/bin/bash
# The forecast's screen without the pager, byte for byte: a run with the keys from a
# pipe, and one in a terminal (a pseudo-terminal made by script) with --no-pager,
# write exactly the recorded screen (golden/plain_screen.out: the menus, the date,
# two periods of the fixture chart, then Esc, Esc). The terminal turns each line
# feed into CR LF; that is undone before comparing.
# Usage: plain_screen_test.sh <forecast binary> <fixture directory> <golden file>
set -u
forecast=$1
fixture=$2
golden=$3
export LC_ALL=C.UTF-8 LANG=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
. "$(dirname "$0")/../support/forecast_fixture.sh"
mkdir "$work/pipe" "$work/terminal"
forecast_fixture "$fixture" "$work/pipe"
forecast_fixture "$fixture" "$work/terminal"
command -v script > /dev/null || fail "script (util-linux) is missing"

# From a pipe the end of the keys stands for Esc at the third period's first page and
# in the menu.
(cd "$work/pipe" && printf '\r\r\r21.03.1995\r  ' | "$forecast" > "$work/pipe.out") ||
  fail "the piped run failed"
cmp "$work/pipe.out" "$golden" || fail "the screen from a pipe differs from $golden"

# In a terminal the keys come one by one (Esc alone, not as the start of a sequence).
(cd "$work/terminal" &&
  (sleep 0.5; printf '\r\r\r21.03.1995\r'; sleep 0.5; printf ' '; sleep 0.5; printf ' '
   sleep 0.5; printf '\033'; sleep 0.5; printf '\033'; sleep 0.5) |
  script -q -e -c "'$forecast' --no-pager" /dev/null > "$work/terminal.raw") ||
  fail "the run in a terminal failed"
sed 's/\r\r$/\r/' "$work/terminal.raw" > "$work/terminal.out"
cmp "$work/terminal.out" "$golden" || fail "the screen with --no-pager differs from $golden"
for dir in pipe terminal; do
  for report in MO2103-5.TXT MO2103-6.TXT; do
    [ -f "$work/$dir/$report" ] || fail "no report $report ($dir)"
  done
done
cmp "$work/pipe/MO2103-5.TXT" "$work/terminal/MO2103-5.TXT" || fail "the reports differ"
echo "PASS"
