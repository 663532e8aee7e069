#!/usr/bin/env bash
# Configures and builds one preset (default: the Windows install image).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$INKOVER_ROOT"
preset=${1:-win32}
shift || true
cmake --preset "$preset" -DCMAKE_C_COMPILER_LAUNCHER="$INKOVER_LAUNCHER" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$INKOVER_LAUNCHER" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "$@"
