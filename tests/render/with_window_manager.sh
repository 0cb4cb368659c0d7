#!/bin/sh
# Runs a command on the X server of xvfb-run with openbox managing its
# windows, so that top-level windows get a title bar and border that the
# program does not draw; QV_WINDOW_MANAGER tells the command so. Exits 77
# (skipped) without openbox.
#   with_window_manager.sh COMMAND [ARG...]
command -v openbox >/dev/null 2>&1 || exit 77
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Ready once it has announced itself on the root window.
for _ in $(seq 1 50); do
  if command -v xprop >/dev/null 2>&1; then
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  fi
  sleep 0.1
done
QV_WINDOW_MANAGER=openbox "$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$rc"
