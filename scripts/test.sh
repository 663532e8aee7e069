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
trap '"$here/display.sh" stop; INKOVER_SCREENS=2 "$here/display.sh" stop; wineserver -k 2>/dev/null || true' EXIT
wineserver -p >/dev/null 2>&1 </dev/null
echo "== (native, sanitizer, fuzz and build steps took $(( $(date +%s) - t0 )) s)"
ctest --preset win32
