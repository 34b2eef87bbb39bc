#!/usr/bin/env bash
# Runs a program under openbox on the X server that xvfb-run started: a
# reparenting window manager that frames windows after they are mapped.
set -euo pipefail
openbox --sm-disable &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
