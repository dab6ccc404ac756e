#!/bin/bash
# Runs the forecast program in a real terminal (a detached tmux session) through the
# transits: the main menu's third row, one period of the year's transits and one of
# the month's (page 1, page 2, the next period's page 1), their report files, and Esc
# back to the menu and out; without the pager, as the next period's page 1 follows
# page 2 at once.
# Usage: terminal_transits_test.sh <forecast binary> <fixture directory>
set -u
forecast=$1
fixture=$2
export LC_ALL=C.UTF-8 LANG=C.UTF-8

WAIT_SECONDS=20
. "$(dirname "$0")/../support/tmux_session.sh" forecast-transits

mkdir "$work/data"
. "$(dirname "$0")/../support/forecast_fixture.sh"
forecast_fixture "$fixture" "$work/data"
cd "$work/data" || fail "no work directory"

start_session
keys "PS1='$ '; '$forecast' --no-pager; echo \"exit=\$?\" > '$work/status'; clear" Enter
wait_for "Выберите необходимый вам режим работы"
screen | grep -qF "     Транзиты (год)      Транзиты (месяц)" || fail "no transits row in the menu"

# one period: menu arrows, kind key, page 1's period line, the report file, next period
run_transits() {
  local arrows=$1 kind=$2 period=$3 file=$4 next=$5 body=$6
  wait_for "Выберите необходимый вам режим работы"
  for arrow in $arrows; do keys "$arrow"; done
  keys Enter
  wait_for "ОБЫЧНЫЙ ПРОГНОЗ - Enter"
  keys "$kind"
  wait_for "Просмотр - Enter"
  keys Enter
  wait_for "ДАТА ПРОГРЕССИИ (ЧЧ.ММ.ГГГГ)?"
  keys "21.03.1995" Enter
  wait_for "$period"
  screen | grep -qF "ТРАНЗИТНЫЕ СВЕТИЛА" || fail "no column heading on page 1"
  screen | grep -qE "^  1 .*$body" || fail "no $body in row 1 of page 1"
  screen | grep -qF "всемирное время +3 ч круглый год" || fail "no clock note on page 1"
  keys Space
  wait_for "$next"
  [ -f "$file" ] || fail "no report file $file (have: $(ls))"
  local text
  text=$(iconv -f CP866 -t UTF-8 "$file" | tr -d '\r') || fail "$file is not CP866"
  [ "$(sed -n 2p <<< "$text")" = "ТРАНЗИТЫ (Анна)" ] || fail "$file: title line"
  [ "$(grep -cE '^[^ ].{28}[ 0-9]{2}\.[ 0-9]{2}\.199[56]( R |   )' <<< "$text")" -gt 5 ] ||
    fail "$file: too few event lines: $(head -c 1500 <<< "$text")"
  keys Escape
}

run_transits "Down Down" Enter "ТРАНЗИТЫ ГОДА (Анна) с  21.3.1995 по  21.3.1996" \
  TO2103-5.TXT "ТРАНЗИТЫ ГОДА (Анна) с  21.3.1996 по  21.3.1997" ПЛУТОН
run_transits "Down Down Right" b "ТРАНЗИТЫ МЕСЯЦА (Анна) с  21.3.1995 по  21.4.1995" \
  FB2103-5.TXT "ТРАНЗИТЫ МЕСЯЦА (Анна) с  21.4.1995 по  21.5.1995" МАРС

wait_for "Выберите необходимый вам режим работы"
keys Escape
wait_for_file "$work/status"
grep -qx "exit=0" "$work/status" 2>/dev/null || fail "exit status: $(cat "$work/status" 2>/dev/null)"
echo "PASS"
