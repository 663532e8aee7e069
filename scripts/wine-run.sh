#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix (the emulator ctest uses for Windows tests).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$INKOVER_ROOT/scripts/wineprefix.sh" >/dev/null
exec wine "$@"
