# The forecast's data directory for the terminal tests: the fixture files (UTF-8
# with LF) converted to CP866 with CR LF, and a text for every house pair and mark
# in HH ("text h<p><n><m>") and HHB ("textB h<p><n><m>"). Needs fail() of
# tmux_session.sh.
#   forecast_fixture FIXTURE DIRECTORY
forecast_fixture() {
  local fixture=$1 dir=$2 f kind p n mark
  for f in "$fixture"/*; do
    iconv -f UTF-8 -t CP866 "$f" | sed 's/$/\r/' > "$dir/$(basename "$f")" || fail "converting $f"
  done
  for kind in "" B; do
    mkdir "$dir/HH$kind" || fail "no HH$kind"
    for p in 1 2 3 4 5 6 7 8 9 x y z; do
      for n in 1 2 3 4 5 6 7 8 9 x y z; do
        for mark in 0 1; do
          printf 'text%s %s\r\n' "$kind" "h$p$n$mark" > "$dir/HH$kind/h$p$n$mark.TXT"
        done
      done
    done
  done
}
