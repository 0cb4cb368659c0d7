#!/bin/sh
# desktop-file-validate passes on the desktop entry; skipped (77) without it.
#   validate_desktop.sh ENTRY
set -eu
if ! command -v desktop-file-validate > /dev/null; then
  echo "desktop-file-validate is not installed (Debian: desktop-file-utils)"
  exit 77
fi
output=$(desktop-file-validate "$1" 2>&1) || { echo "$output" >&2; exit 1; }
# Hints and warnings are printed but do not fail the tool; they fail here.
if [ -n "$output" ]; then
  echo "$output" >&2
  exit 1
fi
echo "$1: valid"
