# A virtual X display (Xvfb, 1024x768) for the tests of the real chart window:
# start_display starts it and exports DISPLAY for SDL; needs $work, $xvfb_pid (the
# caller's cleanup ends the server) and fail().
start_display() {
  mkdir -p "$work/runtime"
  # Xvfb picks a free display number; a server started at the same moment may take
  # the same one, and one of the two then ends: start again. Without -noreset the
  # server would reset whenever its last client leaves, refusing clients meanwhile.
  for _ in 1 2 3; do
    : > "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      kill -0 "$xvfb_pid" 2> /dev/null || break
      sleep 0.1
    done
    [ -s "$work/display" ] && break
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
  unset WAYLAND_DISPLAY
  export SDL_VIDEODRIVER=x11 XDG_RUNTIME_DIR=$work/runtime
  # The server answers requests.
  for _ in $(seq 100); do
    xdotool getdisplaygeometry > /dev/null 2>&1 && break
    sleep 0.1
  done
  xdotool getdisplaygeometry > /dev/null 2>&1 || fail "the display $DISPLAY does not answer"
}

# The visible window of the chart program started as process $1, in $wid (with the
# pointer moved onto it); fails with the program's output in file $2 when none
# appears within 10 seconds.
find_window() {
  local pid=$1 output=$2
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | head -n 1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no chart window: $(cat "$output")"
}
