#!/usr/bin/env bash
# Builds Inkover and starts it under Wine. Uses $DISPLAY when one is set, otherwise a private Xvfb
# display; writes a screenshot after start-up so you can see it either way.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/install-deps.sh"
source "$here/env.sh"
"$here/build.sh" win32 --target inkover_image
"$here/wineprefix.sh"

if [ -z "${DISPLAY:-}" ]; then
  eval "export $("$here/display.sh" start)"
  private=1
fi
wineserver -p >/dev/null 2>&1 </dev/null
echo "run: starting Inkover on DISPLAY=$DISPLAY"
start=$(date +%s%N)
wine "$INKOVER_IMAGE/Inkover.exe" >/dev/null 2>&1 &
pid=$!
# Start-up is done when the palette has been hidden again and Loopster's window exists.
for _ in $(seq 1 150); do
  if xdotool search --class 'loopster.exe' >/dev/null 2>&1 || xdotool search --name '^Loopster$' >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done
sleep 1
shot=$INKOVER_BUILD/run-screenshot.png
import -window root "$shot"
echo "run: Inkover is running ($(( ($(date +%s%N) - start) / 1000000 )) ms to start). Screenshot: $shot"
if [ -n "${private:-}" ]; then
  echo "run: it runs on a private display; take another look with: DISPLAY=$DISPLAY import -window root shot.png"
fi
echo "run: quit from the tray icon's menu (Inkoverの終了), or press Ctrl+C here."
trap 'wineserver -k; exit 0' INT TERM
wait "$pid" || true
wineserver -w || true
