#!/usr/bin/env bash
# The run command builds every program the README shows under build-release/:
# each one is among scripts/run.sh's targets, and its path, taken in this
# build tree, names a program that the build made.
#   readme_programs_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2

programs_line=$(grep -E '^programs=\(' "$src/scripts/run.sh") || {
  echo "scripts/run.sh names no programs=( ... ) list" >&2
  exit 1
}
read -r -a programs <<<"$(sed -E 's/^programs=\((.*)\)$/\1/' <<<"$programs_line")"

mapfile -t shown < <(grep -oE 'build-release/[A-Za-z0-9_./-]+' "$src/README.md" | sort -u)
if [ ${#shown[@]} -eq 0 ]; then
  echo "the README shows no program under build-release/" >&2
  exit 1
fi

failed=0
for path in "${shown[@]}"; do
  relative=${path#build-release/}
  name=$(basename "$relative")
  if [[ " ${programs[*]} " != *" $name "* ]]; then
    echo "the README shows $path, which scripts/run.sh does not build" >&2
    failed=1
  fi
  if [ ! -x "$build/$relative" ]; then
    echo "the README's $path is no program of the build ($build/$relative)" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "${#shown[@]} programs shown, all built by scripts/run.sh"
exit "$failed"
