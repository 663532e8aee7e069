#!/usr/bin/env bash
# Starts a private X display with a compositing manager (per-pixel alpha of layered windows is blended
# only when one runs) and prints "DISPLAY=:N". Reuses a display already started by this script.
# Usage: scripts/display.sh [start|stop] [WIDTHxHEIGHT]
# With INKOVER_SCREENS=2: two screens side by side under Xinerama (1920x1080 and 1280x1024 to its right),
# a nested Xephyr server on a private Xvfb, since Xvfb alone stacks its screens at one origin.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
screens=${INKOVER_SCREENS:-1}
state=$INKOVER_BUILD/display
[ "$screens" != 1 ] && state=$INKOVER_BUILD/display-screens$screens
if [ -n "${INKOVER_LANE:-}" ] && [ "$INKOVER_LANE" != 1 ]; then state+="-lane$INKOVER_LANE"; fi
mkdir -p "$state"
cmd=${1:-start}
size=${2:-1920x1080}

alive() { [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; }

if [ "$cmd" = stop ]; then
  for p in xcompmgr xephyr xvfb; do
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

free_display() {
  for n in $(seq "$1" 160); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    echo "$n"
    return 0
  done
  return 1
}

wait_socket() {
  for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$1" ] && return 0
    sleep 0.1
  done
  return 1
}

if [ "$screens" = 2 ]; then
  host=$(free_display 141) || { echo "display: no free X display number" >&2; exit 1; }
  Xvfb ":$host" -screen 0 3300x1200x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  wait_socket "$host" || { echo "display: the host server did not start" >&2; exit 1; }
  n=$(free_display $((host + 1))) || { echo "display: no free X display number" >&2; exit 1; }
  # Without RandR Wine reads the monitors from Xinerama.
  DISPLAY=":$host" Xephyr ":$n" -screen 1920x1080+0+0 -screen 1280x1024+1920+0 +xinerama -extension RANDR \
    -nolisten tcp -noreset >"$state/xephyr.log" 2>&1 &
  echo $! >"$state/xephyr.pid"
  wait_socket "$n" || { echo "display: Xephyr did not start" >&2; exit 1; }
  echo ":$n" >"$state/display"
  DISPLAY=":$n" xcompmgr -n >"$state/xcompmgr.log" 2>&1 &
  echo $! >"$state/xcompmgr.pid"
  echo "DISPLAY=:$n"
  exit 0
fi

for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp +extension Composite +extension RANDR >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  wait_socket "$n"
  if ! kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then continue; fi
  echo ":$n" >"$state/display"
  DISPLAY=":$n" xcompmgr -n >"$state/xcompmgr.log" 2>&1 &
  echo $! >"$state/xcompmgr.pid"
  echo "DISPLAY=:$n"
  exit 0
done
echo "display: no free X display number" >&2
exit 1
