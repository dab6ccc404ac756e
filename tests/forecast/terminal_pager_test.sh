#!/bin/bash
# The forecast program in a real 80x25 terminal (tmux) with the pager: the date
# prompt's editing keys and its refusals, the event list paged to the screen (every
# event of the period seen at a prompt or at the period's end, which names the
# report file by its full path), Esc to the end of a period, a resized terminal.
# Usage: terminal_pager_test.sh <forecast binary> <fixture directory>
set -u
forecast=$1
fixture=$2
export LC_ALL=C.UTF-8 LANG=C.UTF-8

WAIT_SECONDS=20
. "$(dirname "$0")/../support/tmux_session.sh" forecast-pager
. "$(dirname "$0")/../support/forecast_fixture.sh"
forecast_fixture "$fixture" "$work"
cd "$work" || fail "no work directory"
# Texts of two and a half rows each, so that lines are wider than the screen.
long=$(printf 'слово%.0s ' $(seq 30))
for f in HH/*.TXT; do
  printf '"text %s %s"\r\n' "$(basename "$f" .TXT)" "$long" | iconv -f UTF-8 -t CP866 > "$f"
done

tmux_ new-session -d -x 80 -y 25 -s t "bash --norc --noprofile" || fail "tmux did not start"
tmux_ set-option -t t status off > /dev/null
cursor_x() { tmux_ display -p -t t '#{cursor_x}'; }
prompt_line() { screen | grep -F "ДАТА ПРОГРЕССИИ" | tail -n 1; }
# Waits until the last date prompt's line is exactly the prompt and `1` (the screen
# as tmux gives it has no trailing blanks).
wait_for_line() {
  local expected
  expected=$(echo "     ДАТА ПРОГРЕССИИ (ЧЧ.ММ.ГГГГ)? $1" | sed 's/ *$//')
  for _ in $(seq 50); do
    [ "$(prompt_line)" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "date line is not '$1': '$(prompt_line)'"
}
# The cursor stands after `1` characters of the typed line (the prompt is 35 wide).
expect_cursor() {
  [ "$(cursor_x)" = $((35 + $1)) ] || fail "cursor at $(cursor_x), expected $((35 + $1)) ($2)"
}

from_menu_to_date_prompt() {
  wait_for "Выберите необходимый вам режим работы"
  keys Enter
  to_date_prompt
}

keys "PS1='$ '; clear; '$forecast'; echo \"exit=\$?\" > status" Enter
from_menu_to_date_prompt

# Refused dates: one line says why, and the date is asked again.
keys "32.13.2020" Enter
wait_for "     Такой даты нет в календаре: 32.13.2020"
keys "1.1.1700" Enter
wait_for "     Дата пишется так: 21.03.1995 (день, месяц двумя цифрами, год четырьмя)."
# Esc clears a typed line, and on the empty line goes back to the main menu.
keys "abc"
wait_for_line "abc"
keys Escape
wait_for_line ""
keys Escape
from_menu_to_date_prompt

# A line longer than the row: 45 characters after the prompt, 15 on the next row;
# the keys work across the row's end.
digits=1234567890
row_text() { screen | sed -n "$1p" | sed 's/.*ГГГГ)? //'; }
keys "$digits$digits$digits$digits$digits$digits"
wait_for_line "$digits$digits$digits$digits${digits:0:5}"
row=$(tmux_ display -p -t t '#{cursor_y}')  # from 0: the second row is line row + 1
[ "$(row_text $((row + 1)))" = "${digits:5:5}$digits" ] || fail "second row: $(row_text $((row + 1)))"
keys Home "A"
sleep 0.3
[ "$(tmux_ display -p -t t '#{cursor_y}')" = $((row - 1)) ] || fail "Home did not go to the prompt's row"
expect_cursor 1 "after Home and A"
[ "$(row_text $((row + 1)))" = "${digits:4:6}$digits" ] || fail "after A: $(row_text $((row + 1)))"
# End, 20 to the left, Backspace: the 40th digit goes, the rows close up.
keys End
for _ in $(seq 20); do keys Left; done
keys BSpace
sleep 0.3
[ "$(row_text "$row")" = "A$digits$digits$digits${digits:0:9}${digits:0:5}" ] ||
  fail "the first row: $(row_text "$row")"
[ "$(row_text $((row + 1)))" = "${digits:5:5}$digits" ] || fail "the second row: $(row_text $((row + 1)))"
keys Escape
wait_for_line ""
[ -z "$(screen | sed -n "$((row + 1))p" | tr -d ' ')" ] || fail "the second row was not cleared"

# Each editing key.
keys "21.3.19955"
wait_for_line "21.3.19955"
keys BSpace
wait_for_line "21.3.1995"
expect_cursor 9 "after Backspace"
keys Home
sleep 0.3
expect_cursor 0 "after Home"
keys Right Right Right
sleep 0.3
expect_cursor 3 "after Right"
keys "0"
wait_for_line "21.03.1995"
expect_cursor 4 "after inserting"
keys End
sleep 0.3
expect_cursor 10 "after End"
keys "x" Left Left
sleep 0.3
expect_cursor 9 "after Left"
keys DC
wait_for_line "21.03.199x"
keys End BSpace "5"
wait_for_line "21.03.1995"
keys Enter
wait_for "ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  21.3.1995"

# Page 2: the pager's prompt on the last row, the first events above it.
pager_prompt="-- дальше: пробел - страница, Enter - строка, Esc - до конца периода --"
period_end="-- конец периода: любая клавиша - следующий период, Esc - основное меню --"
# An event: its two points, the angle and the date (an event without texts leaves
# its mark and date before the next event on the same row).
event_pattern='(ПОЛЕ +[0-9]+|[^ ]+) +(ПОЛЕ +[0-9]+|[^ ]+) +[0-9]+ +[ 0-9][0-9]\.[ 0-9][0-9]\.[0-9]{4}   '
keys Space
wait_for "$pager_prompt"
[ "$(screen | sed -n 25p)" = "$pager_prompt" ] || fail "the prompt is not on row 25"
screen | sed -n 2p | grep -qF "МЕДЛЕННАЯ ПРОГРЕССИЯ (Анна)" || fail "no heading at the first prompt"
screen | grep -qF "прогр.     натал.   аспект  дата аспекта    поля" || fail "no column header"
screen | grep -qE "$event_pattern" || fail "no event at the first prompt"
seen=$(screen | grep -oE "$event_pattern")
# Enter: one row more.
before=$(screen | sed -n 2p)
keys Enter
for _ in $(seq 50); do [ "$(screen | sed -n 1p)" = "$before" ] && break; sleep 0.1; done
[ "$(screen | sed -n 1p)" = "$before" ] || fail "Enter did not show one row more"
# Space page by page to the period's end.
for _ in $(seq 200); do
  screen | grep -qF -- "$period_end" && break
  seen+=$'\n'$(screen | grep -oE "$event_pattern")
  last=$(screen)
  keys Space
  # The next screen is complete at the next prompt or at the period's end.
  for _ in $(seq 100); do
    now=$(screen)
    if [ "$now" != "$last" ]; then
      [ "$(sed -n 25p <<< "$now")" = "$pager_prompt" ] && break
      grep -qF -- "$period_end" <<< "$now" && break
    fi
    sleep 0.05
  done
done
seen+=$'\n'$(screen | grep -oE "$event_pattern")
screen | grep -qF -- "$period_end" || fail "no pause at the period's end"
wait_for "Отчёт записан в файл $work/MO2103-5.TXT"
[ -f MO2103-5.TXT ] || fail "no report MO2103-5.TXT"
reported=$(iconv -f CP866 -t UTF-8 MO2103-5.TXT | tr -d '\r' | grep -oE "$event_pattern" | sort)
[ -n "$reported" ] || fail "no events in the report"
missing=$(comm -23 <(echo "$reported") <(echo "$seen" | sort -u))
[ -z "$missing" ] || fail "events never on the screen: $missing"

# The next period; the terminal grows to 100x30 at its first prompt; Esc shows the
# rest of the period without prompts.
keys Space
wait_for "ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  21.3.1996"
keys Space
wait_for "$pager_prompt"
tmux_ resize-window -t t -x 100 -y 30
sleep 0.3
keys Space
for _ in $(seq 50); do [ "$(screen | sed -n 30p)" = "$pager_prompt" ] && break; sleep 0.1; done
[ "$(screen | sed -n 30p)" = "$pager_prompt" ] || fail "the prompt is not on row 30 after the resize"
keys Escape
wait_for "$period_end"
wait_for "Отчёт записан в файл $work/MO2103-6.TXT"
# Esc at the period's end: the main menu.
keys Escape
wait_for "Выберите необходимый вам режим работы"
keys Escape
for _ in $(seq 100); do [ -f status ] && break; sleep 0.1; done
grep -qx "exit=0" status || fail "exit status: $(cat status 2>/dev/null)"
echo "PASS"
