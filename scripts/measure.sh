#!/usr/bin/env bash
# Whole-process measurements of the reader under Xvfb, in one run so that
# they compare on the same machine:
#   - start to main window shown, against the smallest Qt Widgets program
#     (bench/startup/qt_minimal.cpp) measured the same way;
#   - resident memory with three KJV windows open.
# Uses the KJV prepared by scripts/run.sh --prepare.
#   scripts/measure.sh [RUNS]    default 5 runs of each start
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
build="$root/build-release"
data="${QUORVELA_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvela}"

"$root/scripts/run.sh" --prepare >/dev/null
if ! command -v xdotool >/dev/null; then  # finds mapped windows by title
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get install -y -qq --no-install-recommends xdotool >/dev/null
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=ON >/dev/null
cmake --build "$build" --target quorvela qt_minimal quorvela-session >/dev/null

work="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY="$display"
sleep 1
cp "$data"/KJV* "$work/"
cd "$work"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Milliseconds from starting the program until a window with the title is
# viewable.
start_ms() {  # title program...
  local title=$1; shift
  local t0 pid
  t0=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.002; done
  echo $(( $(now_ms) - t0 ))
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for _ in $(seq "$runs"); do start_ms Minimal "$build/bench/qt_minimal"; done >minimal.txt
for _ in $(seq "$runs"); do rm -f QUORVELA.PRF; start_ms Quorvela "$build/shell/quorvela"; done >reader.txt
echo "start to window shown (median of $runs): minimal Qt program $(median <minimal.txt) ms," \
  "reader $(median <reader.txt) ms"

"$build/tests/quorvela-session" --out QUORVELA.PRF --main 0 0 1260 780 \
  --window KJV "Gen 1:1" 0 0 400 600 --window KJV "Ps 119:1" 410 0 400 600 \
  --window KJV "John 3:16" 820 0 400 600 >/dev/null
"$build/shell/quorvela" >/dev/null 2>&1 &
pid=$!
sleep 6  # restored windows appear one a second
rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
kill "$pid"; wait "$pid" 2>/dev/null || true
echo "resident memory with three KJV windows: $((rss_kb / 1024)) MB"
