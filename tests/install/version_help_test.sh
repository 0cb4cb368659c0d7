#!/bin/sh
# One command of the table in tests/CMakeLists.txt: `--version` prints
# "NAME (Quorvela) VERSION" and `--help` its usage, each with status 0, on
# standard output only, without a screen and without touching its current or
# data directory; its man page is headed with its name and the version, and
# man reads it without a warning.
#   version_help_test.sh PROGRAM NAME VERSION MAN_PAGE SCRATCH
set -eu
program=$1 name=$2 version=$3 page=$4 scratch=$5
rm -rf "$scratch"
mkdir -p "$scratch/cwd"
fail() { echo "$name: $*" >&2; exit 1; }

run() {  # option; sets out, err and status
  status=0
  (cd "$scratch/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY QUORVELA_DATA="$scratch/data" \
     "$program" "$1" > "$scratch/out" 2> "$scratch/err") || status=$?
  out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  [ "$status" -eq 0 ] || fail "$1 ended with status $status: $err"
  [ -z "$err" ] || fail "$1 wrote to standard error: $err"
  [ -z "$(ls -A "$scratch/cwd")" ] || fail "$1 wrote into its current directory"
  [ ! -e "$scratch/data" ] || fail "$1 made the data directory"
}

run --version
[ "$out" = "$name (Quorvela) $version" ] || fail "--version printed \"$out\""
run --help
case $out in
  "usage: $name"*) ;;
  *) fail "--help does not begin with \"usage: $name\": $out" ;;
esac

[ -f "$page" ] || fail "no man page $page"
upper=$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]' | sed 's/-/\\\\-/g')
head -n 1 "$page" | grep -q "^\.TH $upper 1 .* \"Quorvela $version\"" ||
  fail "the man page's heading is not for $name $version: $(head -n 1 "$page")"
if command -v man > /dev/null && command -v lexgrog > /dev/null; then
  # As lintian reads it: groff's warnings, and the NAME line apropos indexes.
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
  lexgrog "$page" | grep -q "\"$name - " || fail "lexgrog finds no NAME line for $name in $page"
fi
echo "$name answers --version and --help; its man page reads cleanly"
