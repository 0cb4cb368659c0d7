#!/usr/bin/env bash
# Takes the README's screenshot: the reader with the KJV and the WEB side by
# side at John 3:16, on a virtual screen (Xvfb), written to docs/screenshot.png.
#   scripts/screenshot.sh [OUT.png]
# Builds and prepares the translations as scripts/run.sh does, then runs the
# reader in a scratch copy of the data directory so that the user's own
# session file is left alone.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="$(realpath -m "${1:-docs/screenshot.png}")"

scripts/run.sh --prepare
build="$root/build-release"
data="${QUORVELA_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvela}"

# The screen and the two frames in the main client (the reader's
# coordinates: origin bottom left).
screen_w=1280 screen_h=800
# Room above the main frame for a window manager's title bar, and inside it
# for its sizing border (4 pixels a side), so that both frames fit the client.
wm_title=0
command -v openbox >/dev/null && wm_title=28
main_h=$((screen_h - wm_title))
half=$((screen_w / 2 - 4))
win_h=694

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$data"/KJV* "$data"/WEB* "$scratch"/
cd "$scratch"
"$build/tests/quorvela-session" --main 0 0 "$screen_w" "$main_h" --font "10.Helv" \
  --window KJV "John 3:16" 0 0 "$half" "$win_h" \
  --window WEB "John 3:16" "$half" 0 "$half" "$win_h"

cat >"$scratch/shoot.sh" <<'INNER'
#!/usr/bin/env bash
# Inside xvfb-run: start the reader, wait until both windows show text (the
# reader restores them one a second), take the screen, end the reader.
#   shoot.sh READER OUT CROP...   one CROP (WxH+X+Y) inside each window
set -uo pipefail
reader=$1 out=$2
shift 2
# A light window manager, when installed, draws the main frame's title bar
# (a bare X server draws none); the screenshot is taken without one too.
wm=
if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
"$reader" >reader.out 2>&1 &
pid=$!
# The share of pixels on an edge: text is many small strokes.
has_text() {
  local ink
  ink=$(convert shot.png -crop "$1" +repage -morphology Edge Diamond:1 \
    -separate -evaluate-sequence max -threshold 15% -format '%[fx:mean]' info:)
  awk -v v="$ink" 'BEGIN { exit !(v > 0.01) }'
}
status=1
for _ in $(seq 1 20); do
  sleep 1
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "quorvela ended before the screenshot:" >&2
    cat reader.out >&2
    exit 1
  fi
  import -window root shot.png 2>/dev/null || continue
  status=0
  for crop in "$@"; do has_text "$crop" || status=1; done
  [ "$status" -eq 0 ] && break
done
# Let the last paints settle, then take the picture that is kept.
sleep 1
import -window root "$out" || status=1
[ "$status" -eq 0 ] || echo "warning: a window showed no text within 20 s" >&2
kill -TERM "$pid"
wait "$pid" 2>/dev/null
if [ -n "$wm" ]; then
  kill -TERM "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
fi
exit "$status"
INNER
chmod +x "$scratch/shoot.sh"

mkdir -p "$(dirname "$out")"
# A part of each window below its title and menu bars (screen coordinates,
# origin top left; the main client's bottom edge is the screen's).
inset=40
crop_w=$((half - 2 * inset))
crop_h=$((win_h - 3 * inset))
crop_y=$((screen_h - win_h + 2 * inset))
xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" \
  "$scratch/shoot.sh" "$build/shell/quorvela" "$out" \
  "${crop_w}x${crop_h}+${inset}+${crop_y}" "${crop_w}x${crop_h}+$((half + inset))+${crop_y}"
echo "Wrote $out"
