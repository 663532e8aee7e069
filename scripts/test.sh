#!/usr/bin/env bash
# Builds everything and runs every test: native unit tests (also under ASan/UBSan), a short run of each
# fuzzer, the x86_64 compile check, and the Windows and end-to-end tests under Wine on a private display.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/install-deps.sh"
source "$here/env.sh"
cd "$INKOVER_ROOT"
t0=$(date +%s)

echo "== native unit tests"
"$here/build.sh" native
ctest --preset native

echo "== native unit tests under ASan/UBSan"
"$here/build.sh" native-asan
ctest --preset native-asan

echo "== fuzzers (short runs)"
"$here/build.sh" fuzz
for f in build/fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  corpus=build/fuzz/corpus/$(basename "$f")
  mkdir -p "$corpus"
  "$f" -max_total_time="${INKOVER_FUZZ_SECONDS:-20}" -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1 ||
    { tail -n 40 "$corpus.log"; echo "fuzzer $(basename "$f") failed"; exit 1; }
  echo "fuzz: $(basename "$f") ok"
done

echo "== x86_64 compile check"
"$here/build.sh" win64

echo "== Windows and end-to-end tests under Wine"
"$here/build.sh" win32
echo "== Windows packages (installer and portable zip)"
"$here/build.sh" win32 --target package
"$here/wineprefix.sh"
eval "export $("$here/display.sh" start)"
# The end-to-end tests run side by side in lanes, each with a display and a Wine prefix of its own.
lanes=${INKOVER_WINE_LANES:-2}
stop_all() {
  for lane in $(seq 1 "$lanes"); do
    INKOVER_LANE=$lane "$here/display.sh" stop
    INKOVER_LANE=$lane INKOVER_SCREENS=2 "$here/display.sh" stop
    (export INKOVER_LANE=$lane; source "$here/env.sh"; wineserver -k 2>/dev/null || true)
  done
}
trap stop_all EXIT
wineserver -p >/dev/null 2>&1 </dev/null
for lane in $(seq 2 "$lanes"); do INKOVER_LANE=$lane "$here/wineprefix.sh"; done
spec=$INKOVER_BUILD/wine-lanes.json
python3 - "$lanes" >"$spec" <<'PY'
import json, sys
lanes = [{"id": str(n), "slots": 1} for n in range(1, int(sys.argv[1]) + 1)]
print(json.dumps({"version": {"major": 1, "minor": 0}, "local": [{"lanes": lanes}]}))
PY
echo "== (native, sanitizer, fuzz and build steps took $(( $(date +%s) - t0 )) s)"
rc=0
ctest --preset win32 -LE e2e || rc=1
echo "== end-to-end tests in $lanes lanes"
ctest --preset win32 -L e2e -j "$lanes" --resource-spec-file "$spec" || rc=1
exit $rc
