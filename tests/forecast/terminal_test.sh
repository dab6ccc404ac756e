#!/bin/bash
# Runs the forecast program in a real terminal (a detached tmux session) in a copy of
# a fixture data directory: goes through the menus and the date prompt, checks the
# screen and the report file, leaves with Esc, Esc and checks the terminal was
# restored. The report's screen is the one without the pager (--no-pager). Usage: terminal_test.sh <forecast binary> <fixture directory>
# The fixture files are UTF-8 with LF; the copy is CP866 with CR LF.
set -u
forecast=$1
fixture=$2
export LC_ALL=C.UTF-8 LANG=C.UTF-8

. "$(dirname "$0")/../support/tmux_session.sh" forecast-test

. "$(dirname "$0")/../support/forecast_fixture.sh"
forecast_fixture "$fixture" "$work"
cd "$work" || fail "no work directory"

start_session

# Waits up to 10 s for the screen with its colours to show a text.
wait_for_coloured() {
  for _ in $(seq 100); do
    tmux_ capture-pane -e -p -t t | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "$2"
}
# Waits up to 10 s for a text to stand on the screen at least twice.
wait_for_twice() {
  for _ in $(seq 100); do
    [ "$(screen | grep -cF -- "$1")" -ge 2 ] && return 0
    sleep 0.1
  done
  fail "$2"
}

keys "PS1='$ '; stty -g > stty.before; '$forecast' --no-pager; echo \"exit=\$?\" > status; stty -g > stty.after; clear" Enter
wait_for "Медленная прогрессия     Быстрая прогрессия"
wait_for "Esc - возврат в основное меню."
# The program has the terminal in raw mode while it runs.
pane_tty=$(tmux_ display -p -t t '#{pane_tty}')
raw_modes=$(stty -F "$pane_tty" -g)
# Right arrow: the highlight (white on light grey) moves to item 2.
keys Right
wait_for_coloured $'\e[97m\e[47mБыстрая прогрессия' "item 2 is not highlighted"
keys Enter
wait_for "ОБЫЧНЫЙ ПРОГНОЗ - Enter"
wait_for "Бизнес-прогноз - B"
keys b
wait_for "Печать - P"
wait_for "Просмотр - Enter"
keys Enter
wait_for "сегодняшней даты в качестве начальной."
wait_for "ДАТА ПРОГРЕССИИ (ЧЧ.ММ.ГГГГ)?"
# A refused answer is asked again; Backspace edits the line.
keys "5.3.1995" Enter
wait_for_twice "ДАТА ПРОГРЕССИИ (ЧЧ.ММ.ГГГГ)?" "the prompt was not asked again"
keys "25.02.19966" BSpace Enter
wait_for "БЫСТРАЯ ПРОГРЕССИЯ"
wait_for "ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  25.2.1996"

# A report is put in place only when its period is complete: at the pause there is
# none yet.
[ ! -f BB2502-6.TXT ] || fail "report file BB2502-6.TXT before its period is complete"
first_line() { head -n 1 "$1" | od -An -tx1; }
expected=$(printf 'Анна          \r\n' | iconv -f UTF-8 -t CP866 | od -An -tx1)
# Another key: the next period, 12 days later; the first report file is complete.
keys Space
wait_for "ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  8.3.1996"
[ -f BB2502-6.TXT ] || fail "no report file BB2502-6.TXT (have: $(ls))"
[ "$(first_line BB2502-6.TXT)" = "$expected" ] ||
  fail "first line of BB2502-6.TXT: $(first_line BB2502-6.TXT), expected $expected"
title=$(printf 'БЫСТРАЯ ПРОГРЕССИЯ (Анна)\r\n' | iconv -f UTF-8 -t CP866 | od -An -tx1)
[ "$(sed -n 2p BB2502-6.TXT | od -An -tx1)" = "$title" ] || fail "second line of BB2502-6.TXT"

keys Escape
wait_for "Выберите необходимый вам режим работы"
keys Escape
for _ in $(seq 100); do
  [ -f stty.after ] && break
  sleep 0.1
done
[ -f stty.after ] || fail "the program did not end"
grep -qx "exit=0" status || fail "exit status: $(cat status)"
# The report left at the pause is closed at the end with its first line.
[ "$(first_line BB0803-6.TXT)" = "$expected" ] || fail "first line of BB0803-6.TXT"
[ "$raw_modes" != "$(cat stty.before)" ] || fail "the terminal was not in raw mode"
cmp -s stty.before stty.after || fail "terminal modes not restored: $(cat stty.before) vs $(cat stty.after)"

# Runs the program with its pid in "pid", then its exit status in "status" and the
# terminal modes in "stty.after" (a non-interactive shell goes on after a signal).
cat > run.sh <<'RUN'
bash -c 'echo $$ > pid; exec "$0"' "$1"
echo "exit=$?" > status
stty -g > stty.after
RUN

# A signal in the main menu (SIGINT as Ctrl-C sends it, SIGTERM): the program ends
# by the signal with the terminal restored.
for signal in INT TERM; do
  rm -f stty.after status pid
  keys "bash run.sh '$forecast'; clear" Enter
  wait_for "Выберите необходимый вам режим работы"
  kill -s "$signal" "$(cat pid)"
  for _ in $(seq 100); do
    [ -f stty.after ] && break
    sleep 0.1
  done
  expected_status=$((128 + $(kill -l "$signal")))
  grep -qx "exit=$expected_status" status || fail "after SIG$signal: $(cat status 2>/dev/null)"
  cmp -s stty.before stty.after || fail "terminal modes not restored after SIG$signal"
done

# Ctrl-Z: the shell gets the terminal back while the program is stopped; after fg
# the program has its raw mode again.
rm -f stty.after status pid stty.stopped
keys "bash run.sh '$forecast'" Enter
wait_for "Выберите необходимый вам режим работы"
keys C-z
wait_for "Stopped"
keys "stty -g > stty.stopped; clear; fg" Enter
for _ in $(seq 50); do
  [ "$(stty -F "$pane_tty" -g)" = "$raw_modes" ] && break
  sleep 0.1
done
[ "$(stty -F "$pane_tty" -g)" = "$raw_modes" ] || fail "no raw mode after fg"
cmp -s stty.before stty.stopped || fail "terminal modes not restored while stopped"
# The shell cleared the screen before fg: the program draws its own again.
wait_for "Выберите необходимый вам режим работы"
keys Escape
for _ in $(seq 100); do
  [ -f stty.after ] && break
  sleep 0.1
done
grep -qx "exit=0" status || fail "after Ctrl-Z and fg: $(cat status 2>/dev/null)"
cmp -s stty.before stty.after || fail "terminal modes not restored after Ctrl-Z and fg"

# SIGTERM at a report's pause: the period is not complete, so the report of an
# earlier run stays as it was, and no temporary file is left beside it.
rm -f stty.after status pid
printf 'the old report\r\n' > MO2103-5.TXT
keys "clear; bash run.sh '$forecast'" Enter
wait_for "Выберите необходимый вам режим работы"
keys Enter
to_date_prompt
keys "21.03.1995" Enter
wait_for "ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  21.3.1995"
kill -s TERM "$(cat pid)"
for _ in $(seq 100); do
  [ -f stty.after ] && break
  sleep 0.1
done
grep -qx "exit=143" status || fail "SIGTERM at the pause: $(cat status 2>/dev/null)"
[ "$(od -An -tx1 MO2103-5.TXT)" = "$(printf 'the old report\r\n' | od -An -tx1)" ] ||
  fail "the old report was touched: $(cat MO2103-5.TXT)"
ls -A | grep -q '^\.MO2103' && fail "a temporary report was left: $(ls -A)"
rm -f MO2103-5.TXT

# The same when the shell has the terminal back before the program sees the signal,
# as when a wrapper (make, a script) stops first: the restore must not stop the
# program for good, and after fg it has its raw mode again.
rm -f stty.after status pid
keys "clear; bash run.sh '$forecast'" Enter
wait_for "Выберите необходимый вам режим работы"
kill -STOP "$(ps -o ppid= -p "$(cat pid)")"
wait_for "Stopped"
kill -TSTP "$(cat pid)"
sleep 0.5
keys "clear; fg" Enter
for _ in $(seq 50); do
  [ "$(stty -F "$pane_tty" -g)" = "$raw_modes" ] && break
  sleep 0.1
done
[ "$(stty -F "$pane_tty" -g)" = "$raw_modes" ] || fail "no raw mode after fg (wrapper stopped first)"
keys Escape
for _ in $(seq 100); do
  [ -f stty.after ] && break
  sleep 0.1
done
grep -qx "exit=0" status || fail "after the wrapper's stop and fg: $(cat status 2>/dev/null)"
cmp -s stty.before stty.after || fail "terminal modes not restored after the wrapper's stop"

# Keys that run out at the date prompt (input from a pipe): the program ends by
# itself, and no report is made.
rm -f ./*.TXT
printf '\r\r\r' | timeout 10 "$forecast" > piped.out 2>&1
piped_status=$?
[ "$piped_status" = 0 ] || fail "piped keys that end at the date prompt: exit $piped_status"
ls ./*.TXT > /dev/null 2>&1 && fail "a report was made from piped keys: $(ls ./*.TXT)"

# A run-time error (no NPH.DTA) reports itself and restores the terminal too.
rm -f stty.after status NPH.DTA
keys "'$forecast' > error.out; echo \"exit=\$?\" > status; stty -g > stty.after" Enter
for _ in $(seq 100); do
  [ -f stty.after ] && break
  sleep 0.1
done
grep -qx "exit=2" status || fail "missing NPH.DTA: $(cat status 2>/dev/null)"
grep -qF "Runtime error 2 at NPH.DTA" error.out || fail "no error report: $(cat error.out)"
cmp -s stty.before stty.after || fail "terminal modes not restored after the run-time error"
echo "PASS"
