#!/bin/sh
# appstreamcli validate --no-net passes on the AppStream metadata, pedantic
# hints included; skipped (77) without it.
#   validate_metainfo.sh METAINFO
set -eu
if ! command -v appstreamcli > /dev/null; then
  echo "appstreamcli is not installed (Debian: appstream)"
  exit 77
fi
output=$(appstreamcli validate --no-net --pedantic --no-color "$1" 2>&1) || {
  echo "$output" >&2
  exit 1
}
# Pedantic hints do not fail the tool; they fail here.
if printf '%s\n' "$output" | grep -q '^[EWIP]:'; then
  echo "$output" >&2
  exit 1
fi
echo "$1: valid"
