#!/bin/bash
# The room check on small trees made here: what it must report (and nothing else),
# a clean tree, and a tree whose room has no source file.
# Usage: check_layers_test.sh <check_layers.sh>
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# put <path> <lines...>: a file of the given lines, its folders made first.
put() {
  local path=$1
  shift
  mkdir -p "$(dirname "$path")"
  printf '%s\n' "$@" > "$path"
}

# Cases: each file with the report it must give (one line, or none).
tree=$work/tree
build=$tree/build
put "$tree/astro/names_platform.h" '#pragma once' 'int a[] = {1, 2};' '#include "platform/cp866.h"'
put "$tree/astro/sub/spaced.cpp" '  #  include <formats/settings_file.h>'
put "$tree/astro/above.h" '#include "../natal/birth_input.h"'
put "$tree/natal/birth_input.h" '#pragma once'
put "$tree/astro/texts.cpp" '#include "messages/chart.h"'
put "$tree/astro/winding.h" '#include "astro/../chart/chart_state.h"'
put "$tree/astro/allowed.h" '#include "astro/units.h"' '#include <vector>' \
  '// #include "platform/dos_file.h"' '#include "forecast/local.h"'
put "$tree/astro/forecast/local.h" '#pragma once'
put "$tree/formats/reader.cpp" '#include "platform/dos_file.h"' '#include "astro/units.h"' \
  '#include "messages/chart.h"' '#include "forecast/tables.h"'
put "$tree/formats/notes.txt" '#include "chart/chart_state.h"'
put "$build/astro/gen/series.h" '#include "natal/casting.h"'
put "$build/astro/CMakeFiles/probe.cpp" '#include "chart/chart_state.h"'
put "$build/generated/messages/chart.h" '#pragma once'
expected='<build>/astro/gen/series.h:1: includes natal/casting.h (astro/ may not include natal/)
astro/above.h:1: includes ../natal/birth_input.h (astro/ may not include natal/)
astro/names_platform.h:3: includes platform/cp866.h (astro/ may not include platform/)
astro/sub/spaced.cpp:1: includes formats/settings_file.h (astro/ may not include formats/)
astro/texts.cpp:1: includes messages/chart.h (astro/ may not include messages/)
astro/winding.h:1: includes astro/../chart/chart_state.h (astro/ may not include chart/)
formats/reader.cpp:4: includes forecast/tables.h (formats/ may not include forecast/)'
got=$("$check" "$tree" "$build")
status=$?
[ "$status" -eq 1 ] || fail "a tree with broken rules: status $status, not 1"
if ! diff <(echo "$expected" | sort) <(echo "$got" | sort) > "$work/diff"; then
  fail "a tree with broken rules: reports differ (< expected, > got)"
  cat "$work/diff"
fi

# A clean tree passes, and without a build tree its generated files are not read.
clean=$work/clean
put "$clean/astro/a.h" '#include "astro/b.h"'
put "$clean/formats/c.cpp" '#include "platform/dos_file.h"'
put "$clean/build/astro/d.h" '#include "chart/chart_state.h"'
got=$("$check" "$clean")
status=$?
if [ "$status" -ne 0 ] || [ -n "$got" ]; then
  fail "a clean tree: status $status, output '$got'"
fi

# A room without a source file is a failure, not a pass.
empty=$work/empty
put "$empty/astro/a.h" '#include "astro/b.h"'
put "$empty/formats/README.md" 'no code'
got=$("$check" "$empty")
status=$?
if [ "$status" -ne 1 ] || [ "$got" != "formats/: no source file found" ]; then
  fail "a room without sources: status $status, output '$got'"
fi

exit $failed
