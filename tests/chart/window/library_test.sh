#!/bin/bash
# The chart library through the real programs: three charts cast by natal --library
# (and the solar return of one of them, cast in its directory) in a private user
# data directory that holds the data files but no chart. forecast in a real
# terminal (tmux) and chart in a real window (Xvfb) started there list the library
# newest first and open the chosen chart in its own directory; chart --choose does
# the same from another chart's directory.
# Usage: library_test.sh <natal> <chart> <forecast> <data directory>
set -u
natal=$1
chart=$2
forecast=$3
data=$4
export LC_ALL=C.UTF-8 LANG=C.UTF-8

. "$(dirname "$0")/../../support/tmux_session.sh" library-test
. "$(dirname "$0")/../../support/xvfb_display.sh"
xvfb_pid=""
chart_pid=""
trap '[ -n "$chart_pid" ] && kill "$chart_pid" 2>/dev/null
      [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; cleanup' EXIT

for tool in Xvfb xdotool tmux; do
  command -v "$tool" > /dev/null || fail "$tool is missing (make deps)"
done

export XDG_DATA_HOME=$work/xdg
user=$XDG_DATA_HOME/astro-package
library=$user/charts
mkdir -p "$user" && cp -r "$data/." "$user/" || fail "copying $data"
rm -f "$user"/org1.dta "$user"/orgd.dta "$user"/hsystem.dta "$user"/st.dta "$user"/NPH.DTA
cd "$user" || fail "no data directory"

cast() {
  "$natal" --name "$1" --date "$2" --time 10.00 --place КИЕВ --library > "$work/natal.out" 2>&1 ||
    fail "natal --library $1: $(cat "$work/natal.out")"
}
cast "АЛЕКСЕЕВ АЛЕКСЕЙ" 01.02.1950
cast "БОРИСОВ БОРИС" 03.04.1960
cast "ВАСИЛЬЕВ ВАСИЛИЙ" 05.06.1970
b=$library/БОРИСОВ_БОРИС-03041960
for d in АЛЕКСЕЕВ_АЛЕКСЕЙ-01021950 "$b" ВАСИЛЬЕВ_ВАСИЛИЙ-05061970; do
  [ -f "$library/$(basename "$d")/orgd.dta" ] || fail "no chart directory $d: $(ls "$library")"
done
[ -e "$b/planet.grf" ] && fail "the data files were copied into the chart directory"
# Cast in this order, a year apart.
touch -d 2020-01-01 "$library"/АЛЕКСЕЕВ_АЛЕКСЕЙ-01021950/orgd.dta
touch -d 2021-01-01 "$b/orgd.dta"
touch -d 2022-01-01 "$library"/ВАСИЛЬЕВ_ВАСИЛИЙ-05061970/orgd.dta
# The solar return of a library chart goes beside it; the chart stays.
before=$(md5sum "$b/orgd.dta")
(cd "$b" && "$natal" --solar 2030 > "$work/natal.out" 2>&1) || fail "natal --solar: $(cat "$work/natal.out")"
[ "$(md5sum "$b/orgd.dta")" = "$before" ] || fail "the return replaced the natal chart"
solar=$(ls -d "$library"/БОРИСОВ_БОРИС_solar-*2030)
[ -f "$solar/orgd.dta" ] || fail "no return beside the chart: $(ls "$library")"

# forecast where there is no chart: the list, newest first; 3 opens БОРИСОВ's chart.
start_session
keys "PS1='$ '; cd '$user'; '$forecast'; echo \"exit=\$?\"" Enter
wait_for "Номер карты (Enter - 1, 0 - выход):"
listed=$(screen | grep -E '^ +[0-9]\. ' | sed -E 's/ +/ /g')
expected=" 1. БОРИСОВ БОРИС 12.04.2030 КИЕВ солярная карта
 2. ВАСИЛЬЕВ ВАСИЛИЙ 05.06.1970 КИЕВ натальная карта
 3. БОРИСОВ БОРИС 03.04.1960 КИЕВ натальная карта
 4. АЛЕКСЕЕВ АЛЕКСЕЙ 01.02.1950 КИЕВ натальная карта"
[ "$(echo "$listed" | sed -E 's/[0-9]{2}\.[0-9]{2}\.2030/12.04.2030/')" = "$expected" ] ||
  fail "the list: $listed"
keys 3 Enter
wait_for "Выберите необходимый вам режим работы"
keys Enter
to_date_prompt
keys "21.03.1995" Enter
wait_for "ПРОГРЕССИВНЫЙ ГОРОСКОП"
keys Escape
wait_for "Выберите необходимый вам режим работы"
keys Escape
wait_for "exit=0"
iconv -f CP866 -t UTF-8 "$b"/MO2103-5.TXT 2> /dev/null | grep -q "БОРИСОВ БОРИС" ||
  fail "no report of the chosen chart in its directory: $(ls "$b")"
[ -e "$user/MO2103-5.TXT" ] && fail "the report went into the data directory"

# natal's questions where there is no chart: a return is cast for a natal chart of
# the library, chosen from its list, and goes beside it.
keys "clear; '$natal'; echo \"exit=\$?\"" Enter
answer() {
  wait_for "$1"
  keys -l "$2"
  keys Enter
}
answer "Выбор (Enter - 1):" 2
wait_for "Номер карты (Enter - 1):"
natal_list=$(screen | grep -E '^ +[0-9]\. ' | sed -E 's/ +/ /g;s/ [0-9.]+ КИЕВ.*//')
[ "$natal_list" = " 1. ВАСИЛЬЕВ ВАСИЛИЙ
 2. БОРИСОВ БОРИС
 3. АЛЕКСЕЕВ АЛЕКСЕЙ" ] || fail "natal's list: $natal_list"
answer "Номер карты (Enter - 1):" 1
answer "Год (ГГГГ):" 2031
answer "Место (Enter - место жительства):" ""
answer "Каталог карты (Enter - текущий):" ""
wait_for "exit=0"
ls -d "$library"/ВАСИЛЬЕВ_ВАСИЛИЙ_solar-*2031 > /dev/null 2>&1 ||
  fail "no return beside the chosen chart: $(ls "$library")"

# chart where there is no chart: the list in the window (now with the two returns
# first); Up from the first row goes round to the last, Up once more and Enter
# opens the fourth chart, whose picture (F2) goes into its directory.
start_display
run_chart() {
  (cd "$1" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 exec "$chart" "${@:2}") \
    > "$work/chart.out" 2>&1 &
  chart_pid=$!
  find_window "$chart_pid" "$work/chart.out"
  xdotool mousemove --window "$wid" 320 240
}
expect_title() {
  for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$wid")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "window title $(xdotool getwindowname "$wid"), not $1"
}
end_chart() {
  xdotool key Escape
  wait "$chart_pid"
  status=$?
  chart_pid=""
  [ "$status" = 0 ] || fail "chart ended with $status: $(cat "$work/chart.out")"
}
run_chart "$user"
expect_title "КАРТЫ БИБЛИОТЕКИ"
for _ in 1 2; do
  xdotool key Up
  sleep 0.2
done
xdotool key Return
expect_title "БОРИСОВ БОРИС — натальная карта"
xdotool key F2
for _ in $(seq 100); do
  ls "$b"/БОРИСОВ_БОРИС-*.png > /dev/null 2>&1 && break
  sleep 0.1
done
ls "$b"/БОРИСОВ_БОРИС-*.png > /dev/null 2>&1 || fail "no picture in the chart's directory"
end_chart

# chart --choose in a chart directory: the number typed opens that chart.
run_chart "$b" --choose
expect_title "КАРТЫ БИБЛИОТЕКИ"
xdotool type 5
xdotool key Return
expect_title "АЛЕКСЕЕВ АЛЕКСЕЙ — натальная карта"
end_chart
echo "PASS"
