#!/usr/bin/env bash
# Creates (once) and reuses the project's Wine prefix inside the build tree, set up like a Japanese
# Windows: code page 932, Japanese fonts linked to the UI fonts, no window manager decorations.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

stamp=$WINEPREFIX/.inkover-ready
[ -f "$stamp" ] && exit 0
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$stamp" ] && exit 0

start=$(date +%s)
echo "wineprefix: creating $WINEPREFIX" >&2

# A variant (another display scale, two screens, a named prefix, a test lane) starts as a copy of the usual
# prefix.
if [ -n "$INKOVER_PREFIX_VARIANT" ] && [ -z "${WINEPREFIX_OVERRIDE:-}" ]; then
  base=$INKOVER_BUILD/wineprefix
  env -u INKOVER_DPI -u INKOVER_SCREENS -u INKOVER_PREFIX_NAME -u INKOVER_LANE "$0"
  rm -rf "$WINEPREFIX"
  cp -a --reflink=auto "$base" "$WINEPREFIX"
  rm -f "$stamp"
  if [ -n "${INKOVER_DPI:-}" ]; then
    # Both places Wine reads the scale from: the user's desktop settings and the machine's font settings.
    DISPLAY= wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$INKOVER_DPI" /f >/dev/null 2>&1
    DISPLAY= wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
      /v LogPixels /t REG_DWORD /d "$INKOVER_DPI" /f >/dev/null 2>&1
    wineserver -w
  fi
  touch "$stamp"
  echo "wineprefix: ready in $(( $(date +%s) - start )) s" >&2
  exit 0
fi
DISPLAY= wineboot -i >/dev/null 2>&1 || true
wineserver -w

reg=$(mktemp --suffix=.reg)
python3 - "$reg" <<'PY'
import sys
def multi(*items):
    data = ("\0".join(items) + "\0\0").encode("utf-16-le")
    return "hex(7):" + ",".join(f"{b:02x}" for b in data)
link = multi("ipag.ttf,IPAGothic")
lines = ["Windows Registry Editor Version 5.00", "",
 r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]", '"Managed"="N"', '"Decorated"="N"', "",
 r"[HKEY_CURRENT_USER\Software\Wine\WineDbg]", '"ShowCrashDialog"=dword:00000000', "",
 r"[HKEY_CURRENT_USER\Software\Wine\DllOverrides]", '"winemenubuilder.exe"=""', "",
 r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]"]
for face in ["MS UI Gothic", "MS Gothic", "MS PGothic", "Meiryo", "Meiryo UI", "Yu Gothic UI",
             "Yu Gothic", "Segoe UI", "Segoe UI Symbol"]:
    lines.append(f'"{face}"="IPAGothic"')
lines += ["", r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]"]
for face in ["Tahoma", "MS Shell Dlg", "MS Shell Dlg 2", "DejaVu Sans", "Arial", "Microsoft Sans Serif"]:
    lines.append(f'"{face}"={link}')
lines.append("")
open(sys.argv[1], "w", encoding="utf-16").write("\r\n".join(lines))
PY
DISPLAY= wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
wineserver -w
rm -f "$reg"
touch "$stamp"
echo "wineprefix: ready in $(( $(date +%s) - start )) s" >&2
