#!/bin/bash
# Runs the natal program without options in a real terminal (a detached tmux
# session) in a copy of the data directory: answers its questions in UTF-8 (a place
# by its former Soviet name, a chart before 1918 in old style and local mean time),
# checks the CP866 files it writes, and that Esc leaves without writing.
# Usage: terminal_test.sh <natal binary> <data directory>
set -u
natal=$1
data=$2
export LC_ALL=C.UTF-8 LANG=C.UTF-8

. "$(dirname "$0")/../support/tmux_session.sh" natal-test

cp -r "$data"/. "$work"/ || fail "copying the data directory"
cd "$work" || fail "no work directory"
start_session
answer() {
  wait_for "$1"
  tmux_ send-keys -t t -l "$2"
  tmux_ send-keys -t t Enter
}

# Esc at the first question: nothing written.
before=$(ls -l --time-style=full-iso | md5sum)
tmux_ send-keys -t t "PS1='$ '; '$natal'; echo \"exit=\$?\"" Enter
wait_for "Выбор (Enter - 1):"
tmux_ send-keys -t t Escape
wait_for "exit=1"
[ "$(ls -l --time-style=full-iso | md5sum)" = "$before" ] || fail "Esc changed the directory"

tmux_ send-keys -t t "clear; '$natal'; echo \"exit=\$?\"" Enter
answer "Выбор (Enter - 1):" "1"
answer "Имя:" "Сидоров Сидор"
answer "Дата рождения" "01.07.1910"
answer "по старому стилю" "д"
answer "Время по местным часам" "10.30"
answer "Место рождения:" "Калинин"
wait_for "1. КАЛИНИН - Россия, ТВЕРЬ"
answer "Номер места (Enter - 1):" ""
answer "Место жительства" "москва"
answer "Система домов" ""
wait_for "LMT, UTC+2:23:36"
answer "Пояс (Enter - этот" ""
answer "Каталог карты" "sidorov"
wait_for "exit=0"
screen | grep -qF "14.07.1910 10:30:00 (Europe/Moscow, LMT, UTC+2:23:36), КАЛИНИН" || fail "the moment shown"

org1=$(iconv -f CP866 -t UTF-8 sidorov/org1.dta | tr -d '\r')
[ "$(echo "$org1" | sed -n 1p)" = "Сидоров Сидор,натальная карта" ] || fail "org1.dta line 1"
[ "$(echo "$org1" | sed -n 3,4p | tr '\n' ' ')" = "КАЛИНИН 2 " ] || fail "org1.dta lines 3, 4"
[ "$(iconv -f CP866 -t UTF-8 sidorov/orgd.dta | tr -d '\r' | sed -n 16,17p | tr '\n' ' ')" = \
  "14.07.1910 10.0624 " ] || fail "orgd.dta date and whole-hour clock time"
grep -q $'\r$' sidorov/orgd.dta || fail "orgd.dta lines end in CR LF"
iconv -f CP866 -t UTF-8 sidorov/geo.dta | tr -d '\r' | grep -qx "КАЛИНИН" || fail "geo.dta record"
[ -f sidorov/planet.grf ] || fail "the data files copied into the chart directory"
echo "PASS"
