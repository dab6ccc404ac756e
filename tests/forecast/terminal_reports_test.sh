#!/bin/bash
# Runs the forecast program in a real terminal (a detached tmux session) through a
# whole report in every mode, one after the other in one run: slow and fast
# progression, direct and real directions, ordinary and business forecasts, viewing
# and printing (to a stand-in "lp" first on the PATH), without the pager. For each:
# page 1, page 2 with its events and texts, the next period's page 1; the report
# file of the first period must be complete and, when printing, the same events
# printed.
# Usage: terminal_reports_test.sh <forecast binary> <fixture directory>
# The fixture files are UTF-8 with LF; the copy is CP866 with CR LF.
set -u
forecast=$1
fixture=$2
export LC_ALL=C.UTF-8 LANG=C.UTF-8

WAIT_SECONDS=20
. "$(dirname "$0")/../support/tmux_session.sh" forecast-reports

mkdir "$work/data" "$work/bin"
. "$(dirname "$0")/../support/forecast_fixture.sh"
forecast_fixture "$fixture" "$work/data"
# The ordinary texts get a second field of numbered words, so that their lines are
# wider than paper: w1 … w30 must be printed whole.
words=$(printf 'w%d ' $(seq 30))
for f in "$work/data"/HH/*.TXT; do
  printf '"w0"\r\n"%s"\r\n' "${words% }" >> "$f"
done
cd "$work/data" || fail "no work directory"
# The stand-in print system: one destination, each printout appended to printed.txt.
printf '#!/bin/sh\necho testq\n' > "$work/bin/lpstat"
printf '#!/bin/sh\ncat >> "%s/printed.txt"\n' "$work" > "$work/bin/lp"
chmod +x "$work/bin/lpstat" "$work/bin/lp"

start_session

cp866() { printf '%s' "$1" | iconv -f UTF-8 -t CP866; }

keys "PS1='$ '; PATH='$work/bin':\$PATH '$forecast' --no-pager; echo \"exit=\$?\" > '$work/status'; clear" Enter
wait_for "Выберите необходимый вам режим работы"

# mode: menu position, title, file code, the next period's date, kind key, output key
run_mode() {
  local position=$1 title=$2 code=$3 next=$4 kind=$5 output=$6
  wait_for "Выберите необходимый вам режим работы"
  for _ in $(seq 2 "$position"); do keys Right; done
  keys Enter
  wait_for "ОБЫЧНЫЙ ПРОГНОЗ - Enter"
  keys "$kind"
  wait_for "Просмотр - Enter"
  keys "$output"
  wait_for "ДАТА ПРОГРЕССИИ (ЧЧ.ММ.ГГГГ)?"
  keys "21.03.1995" Enter
  wait_for "ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  21.3.1995"
  screen | grep -qF "$title" || fail "no title $title on page 1"
  local report=$code"2103-5.TXT"
  # Page 2 and the next period's page 1: the first period's report is in place.
  keys Space
  wait_for "ПРОГРЕССИВНЫЙ ГОРОСКОП (Анна) на  $next"
  [ -f "$report" ] || fail "no report file $report (have: $(ls))"
  # The first period's report is complete: the name, the title, then the events,
  # each followed by its mark and date line with the texts of its houses (the
  # text names end in 0 for " +", 1 for " -"), every line ended.
  local text
  text=$(iconv -f CP866 -t UTF-8 "$report" | tr -d '\r') || fail "$report is not CP866"
  [ "$(tail -c 2 "$report" | od -An -tx1)" = " 0d 0a" ] || fail "$report: last line not ended"
  [ "$(sed -n 2p <<< "$text")" = "$title (Анна)" ] || fail "$report: title line"
  local events texts wrong
  events=$(grep -cE '^ [+-] +[0-9]+\. *[0-9]+\.[0-9]{4} ' <<< "$text")
  [ "$events" -gt 0 ] || fail "$report: no events"
  local expected_text="text"
  [ "$kind" = b ] && expected_text="textB"
  texts=$(grep -oE "$expected_text h[1-9xyz]{2}[01], " <<< "$text" | wc -l)
  [ "$texts" -gt 0 ] || fail "$report: no texts from HH$( [ "$kind" = b ] && echo B)"
  wrong=$(grep -E '^ [+-] ' <<< "$text" | awk '{ m = $1 == "+" ? "0" : "1";
            for (i = 1; i <= NF; i++) if ($i ~ /^h[1-9xyz][1-9xyz][01],$/ && substr($i, 4, 1) != m) n++ }
          END { print n + 0 }')
  [ "$wrong" = 0 ] || fail "$report: $wrong texts of the wrong mark"
  if [ "$output" = p ]; then
    [ -f "$work/printed.txt" ] || fail "nothing printed for $title"
    local printed
    printed=$(tr -d '\r\f' < "$work/printed.txt")  # pages apart
    # Laid out for paper: a header line naming the period, no line over 80 columns
    # (a mark and date with no text before them end their line when the event line
    # that follows goes to the next), words whole, numbered pages.
    grep -qxF "Анна - $title, $( [ "$kind" = b ] && echo бизнес-прогноз || echo обычный прогноз), 21.3.1995" <<< "$printed" ||
      fail "no header line for $title: $(head -n 2 <<< "$printed")"
    [ "$(iconv -f UTF-8 -t CP866 <<< "$printed" |
         awk '{ if (length($0) > 80) n++ } END { print n + 0 }')" = 0 ] ||
      fail "printed lines over 80 columns"
    grep -qE '^ +- 1 -$' <<< "$printed" || fail "no page number"
    local word
    for word in w1 w17 w30; do
      [ "$(grep -oE "(^| )$word,? " <<< "$printed" | wc -l)" = \
        "$(grep -oE "(^| )$word,? " <<< "$text" | wc -l)" ] || fail "$word not printed whole"
    done
    [ -z "$(grep -E '(^| )w[0-9]*[^0-9, ]' <<< "$printed")" ] || fail "a word broken on paper"
    [ "$(grep -cE '^   [+-] +[0-9]+\. *[0-9]+\.[0-9]{4}( |$)' <<< "$printed")" -eq "$events" ] ||
      fail "printed events differ from the report's $events: $(head -c 2000 <<< "$printed")"
    [ "$(grep -oE "$expected_text h[1-9xyz]{2}[01], " <<< "$printed" | wc -l)" -eq "$texts" ] ||
      fail "printed texts differ from the report's $texts"
    rm -f "$work/printed.txt"
  else
    [ ! -f "$work/printed.txt" ] || fail "printed while viewing"
  fi
  keys Escape
}

run_mode 1 "МЕДЛЕННАЯ ПРОГРЕССИЯ" MO "21.3.1996" Enter Enter
run_mode 2 "БЫСТРАЯ ПРОГРЕССИЯ" BB "2.4.1995" b Enter
run_mode 3 "ДИРЕКЦИИ" DO "21.3.1996" Enter p
run_mode 4 "R-ДИРЕКЦИИ" RB "21.3.1996" b p

wait_for "Выберите необходимый вам режим работы"
keys Escape
wait_for_file "$work/status"
grep -qx "exit=0" "$work/status" 2>/dev/null || fail "exit status: $(cat "$work/status" 2>/dev/null)"
echo "PASS"
