# Sourced by the project's scripts: where the build, the Wine prefix and the private home live.
# Nothing here writes into the user's own home.
INKOVER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export INKOVER_ROOT
export INKOVER_BUILD=${INKOVER_BUILD:-$INKOVER_ROOT/build}
export INKOVER_IMAGE=$INKOVER_BUILD/win32/image
# INKOVER_DPI (96, 144, 192, ...) and INKOVER_SCREENS (2) pick a prefix of their own, made from the
# usual one: a prefix keeps its display scale and what it learnt of the monitors.
INKOVER_PREFIX_VARIANT=""
if [ -n "${INKOVER_DPI:-}" ] && [ "${INKOVER_DPI}" != 96 ]; then INKOVER_PREFIX_VARIANT+="-dpi$INKOVER_DPI"; fi
if [ -n "${INKOVER_SCREENS:-}" ] && [ "${INKOVER_SCREENS}" != 1 ]; then INKOVER_PREFIX_VARIANT+="-screens$INKOVER_SCREENS"; fi
# INKOVER_PREFIX_NAME (letters, digits) picks a prefix of its own for what must not touch the usual one,
# such as installing and removing the program.
if [ -n "${INKOVER_PREFIX_NAME:-}" ]; then INKOVER_PREFIX_VARIANT+="-$INKOVER_PREFIX_NAME"; fi
# INKOVER_LANE (2, 3, ...) is one of several test lanes run side by side: a prefix and a display of its own.
if [ -n "${INKOVER_LANE:-}" ] && [ "${INKOVER_LANE}" != 1 ]; then INKOVER_PREFIX_VARIANT+="-lane$INKOVER_LANE"; fi
export INKOVER_PREFIX_VARIANT
export WINEPREFIX=${WINEPREFIX_OVERRIDE:-$INKOVER_BUILD/wineprefix$INKOVER_PREFIX_VARIANT}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No menu entries in the user's desktop; no Mono/Gecko download prompts.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=d;mshtml=d}
export LANG=ja_JP.UTF-8
{ export LC_ALL=ja_JP.UTF-8; } 2>/dev/null
# The home Wine sees: inside the build tree (Documents inside the prefix links to it).
export HOME=${INKOVER_HOME:-$INKOVER_BUILD/home}
mkdir -p "$HOME"
# Compiler cache shared by every clone and worktree on this machine (paths inside the clone are kept
# relative, so a fresh clone hits what another one compiled). INKOVER_CCACHE=0 turns it off.
if [ "${INKOVER_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null 2>&1; then
  export CCACHE_DIR=${INKOVER_CCACHE_DIR:-/var/tmp/inkover-ccache}
  export CCACHE_BASEDIR=$INKOVER_ROOT
  export CCACHE_NOHASHDIR=1
  export CCACHE_COMPILERCHECK=content
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-6G}
  INKOVER_LAUNCHER=ccache
else
  INKOVER_LAUNCHER=""
fi
export INKOVER_LAUNCHER
