# Set-up shared by the tests that drive a program in a real terminal: a work
# directory removed at the end, a detached tmux session on a private server, and
# helpers to read its screen and send it keys. Source it with a name for the server:
#   . "$(dirname "$0")/../support/tmux_session.sh" NAME
# WAIT_SECONDS (default 10) is how long wait_for waits for a text.
work=$(mktemp -d)
server="$1-$$"
tmux_() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  tmux_ capture-pane -p -t t 2>/dev/null
  exit 1
}

# A 100x30 terminal running a plain shell, without a status line.
start_session() {
  tmux_ new-session -d -x 100 -y 30 -s t "bash --norc --noprofile" || fail "tmux did not start"
  tmux_ set-option -t t status off > /dev/null
}

screen() { tmux_ capture-pane -p -t t; }
# Waits for a text on the screen.
wait_for() {
  for _ in $(seq $((${WAIT_SECONDS:-10} * 10))); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "did not see: $1"
}
keys() { tmux_ send-keys -t t "$@"; }
# Waits up to ten seconds for a file, such as the exit status a shell line writes.
wait_for_file() {
  for _ in $(seq 100); do
    [ -f "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# From the main menu's Enter to the date prompt: the ordinary forecast, viewed.
to_date_prompt() {
  wait_for "ОБЫЧНЫЙ ПРОГНОЗ - Enter"
  keys Enter
  wait_for "Просмотр - Enter"
  keys Enter
  wait_for "ДАТА ПРОГРЕССИИ (ЧЧ.ММ.ГГГГ)?"
}
