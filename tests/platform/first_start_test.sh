#!/bin/bash
# Both programs started in a directory without a chart: the forecast says so in the
# terminal (tmux) and waits for a key, the chart program in a window (on a virtual X
# display, Xvfb) and waits for a key; both then end with the run-time error report
# (first line "Runtime error 2 at FILE", status 2) and, on standard error, the same
# line and the hint to cast a chart first.
# Usage: first_start_test.sh <forecast> <chart> <data directory>
set -u
forecast=$1
chart=$2
data=$3
export LC_ALL=C.UTF-8 LANG=C.UTF-8

. "$(dirname "$0")/../support/tmux_session.sh" first-start
hint="в каталоге нет карты: сначала постройте её программой natal (в меню: Новая карта)"
mkdir "$work/empty"
cp "$data/NPH.DTA" "$work/empty/" || fail "no NPH.DTA in $data"
cd "$work/empty" || fail "no work directory"

# The run-time report and the hint: stdout's first line (after the forecast's clear
# screen and colour sequences), stderr's two lines.
check_report() {
  local program=$1 file=$2 out=$3 err=$4 status=$5
  [ "$status" = 2 ] || fail "$program: exit status $status"
  [ "$(sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' "$out" | head -n 1)" = "Runtime error 2 at $file" ] ||
    fail "$program stdout: $(cat "$out")"
  [ "$(grep -v '^error: XDG_RUNTIME_DIR' "$err" | head -n 2)" = "Runtime error 2 at $file
$hint" ] || fail "$program stderr: $(cat "$err")"
}

start_session
keys "PS1='$ '; clear; '$forecast' 2> f.err; echo \"exit=\$?\" > f.status" Enter
wait_for "Карты нет: в каталоге $work/empty нет файла ORG1.DTA"
wait_for "Сначала постройте карту программой natal (в меню программ: Новая карта)."
wait_for "ДЛЯ ПРОДОЛЖЕНИЯ НАЖМИТЕ ЛЮБУЮ КЛАВИШУ."
sleep 0.3
[ ! -f f.status ] || fail "the forecast did not wait for a key"
keys Space
for _ in $(seq 100); do [ -f f.status ] && break; sleep 0.1; done
# Standard output is the terminal: the report stands there after the message.
wait_for "Runtime error 2 at ORG1.DTA"
screen | sed -n '/Runtime error/,$p' | head -n 1 > f.out
check_report forecast ORG1.DTA f.out f.err "$(sed 's/exit=//' f.status)"

# Both streams on one terminal: the first line once, the hint after it.
keys "clear; '$forecast'" Enter
wait_for "ДЛЯ ПРОДОЛЖЕНИЯ НАЖМИТЕ ЛЮБУЮ КЛАВИШУ."
keys Space
wait_for "$hint"
[ "$(screen | grep -c "Runtime error 2 at ORG1.DTA")" = 1 ] || fail "the first line twice on one terminal"

# From a pipe the forecast does not wait: the report at once.
echo x | "$forecast" > p.out 2> p.err
check_report "piped forecast" ORG1.DTA p.out p.err $?
[ -z "$(grep -F "Карты нет" p.out)" ] || fail "the piped forecast drew the message"

# The chart program without a display: the report and the hint alone.
env -u DISPLAY -u WAYLAND_DISPLAY "$chart" > c.out 2> c.err < /dev/null
check_report "chart without a display" hsystem.dta c.out c.err $?

# With a display: the message window, then a key ends the program.
if command -v Xvfb > /dev/null && command -v xdotool > /dev/null; then
  mkdir "$work/runtime"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3> "$work/display" 2> /dev/null &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2> /dev/null; cleanup' EXIT
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 XDG_RUNTIME_DIR=$work/runtime
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$chart" > w.out 2> w.err &
  chart_pid=$!
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^chart$' 2> /dev/null | head -n 1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no message window: $(cat w.err)"
  sleep 0.5
  kill -0 "$chart_pid" 2> /dev/null || fail "the chart program did not wait for a key"
  xdotool mousemove --window "$wid" 320 240 key space
  wait "$chart_pid"
  check_report "chart with a window" hsystem.dta w.out w.err $?
fi
echo "PASS"
