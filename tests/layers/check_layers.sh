#!/bin/bash
# Checks which rooms of the tree a room's files include. A file under astro/ (pure
# calculation) may include nothing of platform/, formats/, the programs (chart/,
# forecast/, natal/) or the generated texts (messages/); a file under formats/
# nothing of the programs. Read are the sources of the tree and, when a build tree
# is given, the files generated into its astro/ and formats/.
# Each include that breaks a rule is listed as
#   <file>:<line>: includes <name> (<room>/ may not include <room>/)
# and the exit status is 1; it is 1 too when a room holds no source file at all.
# Usage: check_layers.sh <source tree> [<build tree>]
set -u
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: check_layers.sh <source tree> [<build tree>]" >&2
  exit 2
fi

rules=(
  "astro: platform formats chart forecast natal messages"
  "formats: chart forecast natal"
)

source_tree=$(realpath -s "$1")
build_tree=""
[ $# -eq 2 ] && build_tree=$(realpath -s "$2")
# The build tree first: it may lie inside the source tree.
trees=()
[ -n "$build_tree" ] && trees+=("$build_tree")
trees+=("$source_tree")

# The room of a path in one of the trees: its first step there, passing over the
# folder "generated" of the build tree's generated headers; empty outside the trees.
room_of_file() {
  local path=$1 tree relative
  for tree in "${trees[@]}"; do
    [[ $path == "$tree"/* ]] || continue
    relative=${path#"$tree"/}
    if [ "$tree" = "$build_tree" ] && [[ $relative == generated/* ]]; then
      relative=${relative#generated/}
    fi
    echo "${relative%%/*}"
    return
  done
}

# The path of a file in its tree, as a report shows it: a generated file as
# <build>/<its path in the build tree>.
shown_path() {
  local path=$1
  if [ -n "$build_tree" ] && [[ $path == "$build_tree"/* ]]; then
    echo "<build>/${path#"$build_tree"/}"
  else
    echo "${path#"$source_tree"/}"
  fi
}

# The room an include names: a quoted name found beside the including file is in
# that file's room; any other name is looked up from the top of a tree, so its room
# is its first step.
room_of_include() {
  local file=$1 name=$2 quote=$3 beside rooted
  beside=$(realpath -m -s "$(dirname "$file")/$name")
  if [ "$quote" = '"' ] && [ -f "$beside" ]; then
    room_of_file "$beside"
    return
  fi
  rooted=$(realpath -m -s "/$name")
  rooted=${rooted#/}
  echo "${rooted%%/*}"
}

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
status=0
for rule in "${rules[@]}"; do
  room=${rule%%:*}
  read -r -a forbidden <<< "${rule#*:}"
  mapfile -t files < <(
    for tree in "${trees[@]}"; do
      [ -d "$tree/$room" ] || continue
      find "$tree/$room" -type f -not -path '*/CMakeFiles/*' \
        \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' \
        -o -name '*.cpp' -o -name '*.inc' -o -name '*.ipp' \) -print
    done | sort -u
  )
  if [ ${#files[@]} -eq 0 ]; then
    echo "$room/: no source file found"
    status=1
    continue
  fi
  for file in "${files[@]}"; do
    while IFS= read -r hit; do
      number=${hit%%:*}
      [[ ${hit#*:} =~ $include_pattern ]] || continue
      quote=${BASH_REMATCH[1]}
      name=${BASH_REMATCH[2]}
      included=$(room_of_include "$file" "$name" "$quote")
      for other in "${forbidden[@]}"; do
        if [ "$included" = "$other" ]; then
          echo "$(shown_path "$file"):$number: includes $name ($room/ may not include $other/)"
          status=1
        fi
      done
    done < <(grep -nE "$include_pattern" "$file")
  done
done
exit $status
