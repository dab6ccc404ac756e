#!/bin/bash
# Runs the real chart program in a real window on a virtual X display (Xvfb), sends
# keys with xdotool, captures the window with xwd and compares it pixel for pixel
# with the headless rendering of the same keys: the sample chart at start, the
# settings screen, the local chart, the local chart of a place typed in the box
# with its coordinates. The display is 1024x768, so the window opens at
# 640x480 and shows the picture at its own size.
# Usage: window_test.sh <chart> <chart_render> <xwd_compare> <data directory>
set -u
chart=$1
render=$2
compare=$3
data=$4

for tool in Xvfb xdotool xwd; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (make deps)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
chart_pid=""
cleanup() {
  [ -n "$chart_pid" ] && kill "$chart_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

mkdir "$work/window" "$work/headless" "$work/runtime"
cp -r "$data/." "$work/window/" && cp -r "$data/." "$work/headless/" || fail "copying $data"

. "$(dirname "$0")/../../support/xvfb_display.sh"
start_display

# The references: the headless screen after the same keys.
scenes=(start settings local typed)
declare -A keys=([start]="" [settings]="u" [local]="u<Esc>l" [typed]="u<Esc>llnovoe<Enter>55.4537.37")
for scene in "${scenes[@]}"; do
  (cd "$work/headless" && "$render" "$work/$scene.png" "${keys[$scene]}") ||
    fail "no headless rendering of $scene"
done

# In the sanitizer build the system's graphics libraries (D-Bus, GL drivers loaded
# and unloaded at run time) leave allocations behind at exit: not ours to report.
(cd "$work/window" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 exec "$chart") \
  > "$work/chart.out" 2>&1 &
chart_pid=$!
find_window "$chart_pid" "$work/chart.out"
# The title names the chart and its kind.
title=$(xdotool getwindowname "$wid")
[ "$title" = "ОРЛОВА АННА — натальная карта" ] || fail "window title: $title"
# Keys go to the window under the pointer (there is no window manager).
xdotool mousemove --window "$wid" 320 240

# Waits up to 10 s for the window to show the reference picture of a scene.
expect_scene() {
  local scene=$1 result=""
  for _ in $(seq 100); do
    xwd -id "$wid" -nobdrs -silent -out "$work/$scene.xwd" 2> /dev/null &&
      result=$("$compare" "$work/$scene.xwd" "$work/$scene.png") && return 0
    sleep 0.1
  done
  fail "the window differs from the headless picture of $scene: $result"
}

expect_scene start
# The comparison sees a difference of a single pixel.
"$compare" "$work/start.xwd" "$work/start.png" --change 320 240 > "$work/changed.out"
[ $? = 1 ] || fail "a reference altered by one pixel still compared equal"
grep -q "^1 pixels differ; the first at (320, 240)" "$work/changed.out" ||
  fail "altered reference: $(cat "$work/changed.out")"

xdotool key u
expect_scene settings
xdotool key Escape
sleep 0.3
xdotool key l
expect_scene local
xdotool key l
sleep 0.3
xdotool type --delay 50 novoe
xdotool key Return
sleep 0.3
xdotool type --delay 50 55.4537.37
expect_scene typed

xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$chart_pid" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$chart_pid" 2> /dev/null && fail "the program did not end on Esc"
wait "$chart_pid"
status=$?
chart_pid=""
[ "$status" = 0 ] || fail "exit status $status: $(cat "$work/chart.out")"
echo "PASS"
