#!/usr/bin/env bash
# Starts a private X display with a compositing manager (per-pixel alpha of layered windows is blended
# only when one runs) and prints "DISPLAY=:N". Reuses a display already started by this script.
# Usage: scripts/display.sh [start|stop] [WIDTHxHEIGHT]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
state=$INKOVER_BUILD/display
mkdir -p "$state"
cmd=${1:-start}
size=${2:-1920x1080}

alive() { [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; }

if [ "$cmd" = stop ]; then
  for p in xcompmgr xvfb; do
    [ -f "$state/$p.pid" ] && kill "$(cat "$state/$p.pid")" 2>/dev/null || true
    rm -f "$state/$p.pid"
  done
  rm -f "$state/display"
  exit 0
fi

if alive && [ -f "$state/display" ]; then
  echo "DISPLAY=$(cat "$state/display")"
  exit 0
fi

for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp +extension Composite +extension RANDR >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  if ! kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then continue; fi
  echo ":$n" >"$state/display"
  DISPLAY=":$n" xcompmgr -n >"$state/xcompmgr.log" 2>&1 &
  echo $! >"$state/xcompmgr.pid"
  echo "DISPLAY=:$n"
  exit 0
done
echo "display: no free X display number" >&2
exit 1
