#!/usr/bin/env bash
# Builds Quorvela, prepares the KJV and the WEB from the installed SWORD
# modules into the data directory the first time (reused afterwards), and
# shows them. Until the reader window lands this prints a few verses from
# each translation through the verse printer, exactly as the reader's export
# writes them.
#   scripts/run.sh [REFERENCE]     e.g. scripts/run.sh "John 3:16-17"
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/deps.sh

build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorvela-build quorvela-text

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

ref="${1:-Gen 1:1-3}"
for prefix in KJV WEB; do
  echo
  echo "== $prefix: $ref"
  "$build/builder/quorvela-text" "$data" "$prefix" "$ref"
done
