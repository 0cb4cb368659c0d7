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
half=$((screen_w / 2))
win_h=640

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$data"/KJV* "$data"/WEB* "$scratch"/
cd "$scratch"
"$build/tests/quorvela-session" --main 0 0 "$screen_w" "$screen_h" --font "10.Helv" \
  --window KJV "John 3:16" 0 0 "$half" "$win_h" \
  --window WEB "John 3:16" "$half" 0 "$half" "$win_h"

cat >"$scratch/shoot.sh" <<'INNER'
#!/usr/bin/env bash
# Inside xvfb-run: start the reader, give it time to restore both windows
# (one a second) and paint, take the screen, end the reader.
set -uo pipefail
reader=$1 out=$2
"$reader" >reader.out 2>&1 &
pid=$!
sleep 5
status=0
if kill -0 "$pid" 2>/dev/null; then
  import -window root "$out" || status=1
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
else
  echo "quorvela ended before the screenshot:" >&2
  cat reader.out >&2
  status=1
fi
exit "$status"
INNER
chmod +x "$scratch/shoot.sh"

mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" \
  "$scratch/shoot.sh" "$build/shell/quorvela" "$out"
echo "Wrote $out"
