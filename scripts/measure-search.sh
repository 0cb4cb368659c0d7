#!/usr/bin/env bash
# Whole-process speed of the console tools against Debian's `bible` program
# (package bible-kjv) on this machine, in one run:
#   quorvela-search for an AND of two words, against bible for the same query;
#   quorvela-text for one verse, against bible for that verse;
#   quorvela-text for a whole book (the Psalms), against bible for the same.
# Prepares the KJV from the installed SWORD module in a scratch directory.
# The commands of a pair are timed in alternating rounds (hyperfine), so a
# change in the machine's load falls on both; the figures are the medians of
# all rounds' wall-clock times.
#   scripts/measure-search.sh [BUILD_DIR] [ROUNDS] [RUNS_PER_ROUND]
# Installs bible-kjv and hyperfine when they are missing (sudo when not root);
# they are needed for this measurement only.
set -euo pipefail

build=${1:-build-release}
rounds=${2:-10}
runs=${3:-30}
search_tool=$build/search/tool/quorvela-search
text_tool=$build/builder/quorvela-text
build_tool=$build/builder/quorvela-build
for tool in "$search_tool" "$text_tool" "$build_tool"; do
  [ -x "$tool" ] || { echo "missing $tool: build first (ninja -C $build)" >&2; exit 2; }
done

need=()
command -v bible >/dev/null || need+=(bible-kjv)
command -v hyperfine >/dev/null || need+=(hyperfine)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build_tool" --sword engKJV2006eb --abbrev KJV --out "$work" >/dev/null 2>&1
search_tool=$(realpath "$search_tool")
text_tool=$(realpath "$text_tool")
printf '??faith\n?and hope\n?l\n' >"$work/and.txt"

# The results agree before they are timed.
ours=$("$search_tool" "$work" KJV "& faith hope" | tail -1 || true)
theirs=$(bible <"$work/and.txt" | sed -n 's/.*\[\([0-9]*\) refs in combined list\].*/\1/p')
echo "& faith hope: quorvela-search $ours; bible $theirs refs"

# Median of the wall-clock times (seconds, one a line), in milliseconds.
median_ms() {
  sort -g | awk '{ t[NR] = $1 } END {
    m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%.3f", m * 1000 }'
}

# Times two commands in alternating rounds; prints both medians and their
# ratio. Both run the same way: straight (-N) or, when a command needs its
# input redirected, both through the shell (hyperfine subtracts its start).
compare() {
  local label=$1 how=$2 ours=$3 theirs=$4
  : >"$work/a.times"
  : >"$work/b.times"
  for _ in $(seq "$rounds"); do
    for side in a b; do
      local command=$ours
      [ "$side" = b ] && command=$theirs
      # shellcheck disable=SC2086
      hyperfine -i -w 3 -r "$runs" $how --export-json "$work/round.json" "$command" >/dev/null 2>&1
      python3 -c 'import json,sys; [print(t) for t in json.load(open(sys.argv[1]))["results"][0]["times"]]' \
        "$work/round.json" >>"$work/$side.times"
    done
  done
  local a b
  a=$(median_ms <"$work/a.times")
  b=$(median_ms <"$work/b.times")
  echo "$label: ours $a ms, bible $b ms, ratio $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')" \
    "(medians of $((rounds * runs)) runs each)"
}

cd "$work"
compare "AND of two words" "" "$search_tool $work KJV '& faith hope' >/dev/null" "bible <$work/and.txt >/dev/null"
compare "one verse" "-N" "$text_tool $work KJV 'John 3:16'" "bible 'John 3:16'"
compare "the Psalms" "-N" "$text_tool $work KJV 'Ps 1:1-150:6'" "bible 'Ps1:1-150:6'"
