#!/usr/bin/env bash
# Builds Quorvela, prepares the KJV and the WEB from the installed SWORD
# modules into the data directory the first time (reused afterwards), and
# starts the reader there: it finds its translations, and keeps its session
# file QUORVELA.PRF, in its current directory.
#   scripts/run.sh              build, prepare, start the reader
#   scripts/run.sh --prepare    build and prepare only (used by screenshot.sh)
# The data directory is $QUORVELA_DATA, else ~/.local/share/quorvela.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

prepare_only=0
case "${1:-}" in
  --prepare) prepare_only=1 ;;
  "") ;;
  *)
    echo "usage: scripts/run.sh [--prepare]" >&2
    exit 2
    ;;
esac

scripts/deps.sh

build="build-release"
# Every program the README shows under build-release/, and the session writer
# scripts/screenshot.sh uses.
programs=(quorvela quorvela-build quorvela-text quorvela-search lextally quorvela-session)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${programs[@]}"

data="${QUORVELA_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvela}"
mkdir -p "$data"

prepare() {  # module abbreviation
  local module=$1 abbrev=$2
  if [ -f "$data/${abbrev:0:3}.CNF" ]; then
    return 0
  fi
  echo "Preparing $abbrev from the SWORD module $module into $data ..."
  "$build/builder/quorvela-build" --sword "$module" --abbrev "$abbrev" --out "$data" \
    > "$data/$abbrev-build-report.txt"
  tail -n 3 "$data/$abbrev-build-report.txt"
}

prepare engKJV2006eb KJV
prepare engWEB2015eb WEB

[ "$prepare_only" -eq 1 ] && exit 0

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to show the reader on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "Start it from a desktop session; scripts/screenshot.sh shows it on a virtual screen." >&2
  exit 1
fi
cd "$data"
exec "$root/$build/shell/quorvela"
