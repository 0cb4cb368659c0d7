#!/usr/bin/env bash
# Smoke test of the real reader: prepares the KJV from the installed SWORD
# module in a scratch directory, writes a session with one KJV window at
# John 3:16, starts quorvela there under Xvfb, and checks from screenshots
# that text is drawn inside that window while the program keeps running.
#   reader_smoke.sh QUORVELA QUORVELA_SESSION QUORVELA_BUILD WORK_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (module or tools missing).
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 QUORVELA QUORVELA_SESSION QUORVELA_BUILD WORK_DIR" >&2
  exit 2
fi
reader=$1 session_tool=$2 build_tool=$3 work=$4

skip() {
  echo "SKIPPED: $*"
  exit 77
}

if [ ! -f /usr/share/sword/mods.d/engKJV2006eb.conf ]; then
  skip "the SWORD module engKJV2006eb is not installed (sword-text-kjv; scripts/deps.sh installs it)"
fi
for tool in xvfb-run Xvfb xauth import convert; do
  command -v "$tool" >/dev/null || skip "$tool is missing (xvfb, xauth, imagemagick; scripts/deps.sh installs them)"
done

# The screen, the main frame filling it, and the translation frame in the
# main client, all in the reader's coordinates (origin bottom left).
screen_w=1024 screen_h=768
win_x=0 win_y=0 win_w=960 win_h=560

rm -rf "$work"
mkdir -p "$work/data"
cd "$work/data"
"$build_tool" --sword engKJV2006eb --abbrev KJV --out . >"$work/build-report.txt"
"$session_tool" --main 0 0 "$screen_w" "$screen_h" \
  --window KJV "John 3:16" "$win_x" "$win_y" "$win_w" "$win_h"

# The client's bottom edge lies on the screen's, so the window's rectangle
# on the screen (origin top left) is known up to the frame borders; the part
# checked stays well inside it, below the window's title and menu bars.
inset=40
crop_w=$((win_w - 2 * inset))
crop_h=$((win_h - 3 * inset))
crop_x=$((win_x + inset))
crop_y=$((screen_h - win_y - win_h + 2 * inset))
crop="${crop_w}x${crop_h}+${crop_x}+${crop_y}"

cat >"$work/run-under-x.sh" <<'EOF'
#!/usr/bin/env bash
# Runs inside xvfb-run: starts the reader, waits for its window to show text,
# keeps the last screenshot, ends the reader.
set -uo pipefail
reader=$1 work=$2 crop=$3
# On the X server, whatever platform the test runner chose for other tests.
env -u QT_QPA_PLATFORM "$reader" >"$work/reader.out" 2>&1 &
pid=$!
result=1
# The restored window is shown by the reader's one-second timer; allow for a
# slow machine but stop as soon as the text is there.
for attempt in $(seq 1 20); do
  sleep 1
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAILED: quorvela ended early"
    wait "$pid"
    echo "exit status $?"
    break
  fi
  [ "$attempt" -lt 4 ] && continue
  import -window root "$work/screen.png" 2>/dev/null || continue
  # Text is many small strokes: the share of pixels on an edge, whatever the
  # colours. An empty or solid window has none.
  ink=$(convert "$work/screen.png" -crop "$crop" +repage -morphology Edge Diamond:1 \
    -separate -evaluate-sequence max -threshold 15% -format '%[fx:mean]' info:)
  echo "after ${attempt} s: edge share $ink in $crop"
  if awk -v v="$ink" 'BEGIN { exit !(v > 0.01 && v < 0.8) }'; then
    result=0
    break
  fi
done
if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"
  for _ in 1 2 3 4 5; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 1
  done
  kill -KILL "$pid" 2>/dev/null || true
fi
exit "$result"
EOF
chmod +x "$work/run-under-x.sh"

status=0
xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" \
  "$work/run-under-x.sh" "$reader" "$work" "$crop" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED: no text was drawn inside the KJV window (screenshot: $work/screen.png)"
  echo "--- reader output"
  cat "$work/reader.out" 2>/dev/null || true
  [ -f "$work/data/ERROR.LOG" ] && { echo "--- ERROR.LOG"; cat "$work/data/ERROR.LOG"; }
  exit 1
fi
echo "PASSED: text drawn inside the KJV window (screenshot: $work/screen.png)"
