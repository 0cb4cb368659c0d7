#!/bin/bash
# Lists the include lines that go against the reader's layers
# (scripts/layers.txt): every line of a file of one layer that includes a
# header of a higher layer, as
#   FILE:LINE: includes HEADER (layer FROM includes layer TO)
# then the count; exits 1 when there is any.
#
#   scripts/check-layers.sh [SOURCE_DIR]        check (default: this checkout)
#   scripts/check-layers.sh --list [SOURCE_DIR] first print each file's layer
set -euo pipefail

list=0
if [[ "${1:-}" == "--list" ]]; then
  list=1
  shift
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# The table: parallel arrays of each pattern's rank, layer name and pattern.
pat_rank=() pat_name=() pat_glob=()
while read -r rank name rest; do
  [[ -z "$rank" || "$rank" == \#* ]] && continue
  read -ra globs <<<"${rest#*:}" # words as they are: no pathname expansion
  for glob in "${globs[@]}"; do
    pat_rank+=("$rank") pat_name+=("$name") pat_glob+=("$glob")
  done
done <scripts/layers.txt

# Above every layer: not checked.
unchecked() {
  case "$1" in
    tests/* | */tests/* | */testing/* | bench/* | fuzz/* | docs/*) return 0 ;;
  esac
  return 1
}

# layer_of PATH: sets RANK and NAME from the longest pattern that fits PATH;
# both empty for a path outside every layer.
layer_of() {
  local i best=-1
  RANK="" NAME=""
  for i in "${!pat_glob[@]}"; do
    # shellcheck disable=SC2053
    if [[ "$1" == ${pat_glob[i]} ]] && ((${#pat_glob[i]} > best)); then
      best=${#pat_glob[i]} RANK=${pat_rank[i]} NAME=${pat_name[i]}
    fi
  done
}

upward=0
last="" from_rank="" from_name=""
while IFS=: read -r file line text; do
  if [[ "$file" != "$last" ]]; then
    last="$file" from_rank="" from_name=""
    unchecked "$file" && continue
    layer_of "$file"
    from_rank=$RANK from_name=$NAME
    ((list)) && [[ -n "$from_name" ]] && printf '%-16s %s\n' "$from_name" "$file"
  fi
  [[ -z "$from_rank" ]] && continue
  [[ "$text" =~ \"([^\"]+)\" ]] || continue
  header="${BASH_REMATCH[1]}"
  [[ "$header" == */* ]] || continue # a header beside the file: its own layer
  layer_of "$header"
  [[ -z "$RANK" ]] && continue
  if ((RANK > from_rank)); then
    echo "$file:$line: includes $header (layer $from_name includes layer $NAME)"
    upward=$((upward + 1))
  fi
done < <(grep -rnE --exclude-dir=build --exclude-dir='build-*' --exclude-dir=.git \
  --include='*.h' --include='*.cpp' --include='*.h.in' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . | sed 's|^\./||' | sort -t: -k1,1 -k2,2n)

echo "upward includes: $upward"
((upward == 0))
