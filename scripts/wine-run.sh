#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix (the emulator ctest uses for Windows tests).
# The program's output goes through a file: Wine's long-lived service processes, started by whichever
# program comes first, would otherwise inherit the caller's pipe and keep it open after the program ends.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$INKOVER_ROOT/scripts/wineprefix.sh" >/dev/null || exit 1
out=$(mktemp)
wine "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
rm -f "$out"
exit $rc
