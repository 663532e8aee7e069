#!/usr/bin/env bash
# Makes the install image's cursors, pictures, icons, glyphs, sample GIF and help page, then checks them.
# Usage: make-assets.sh <image_dir> <work_dir>
#   <image_dir>/Data/...     cursors, pictures and glyphs the programs load at run time
#   <image_dir>/Help/Help.html
#   <work_dir>/Inkover.ico, Loopster.ico, sample.gif   compiled into the executables
# Needs Debian's imagemagick, fonts-ipafont-gothic and python3 (scripts/install-deps.sh).
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <image_dir> <work_dir>" >&2
  exit 2
fi
image_dir=$1
work_dir=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in /usr/bin/convert /usr/bin/identify python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-assets: $tool is missing (run scripts/install-deps.sh)" >&2
    exit 1
  fi
done

mkdir -p "$image_dir/Data" "$image_dir/Help" "$work_dir"
# -B: no __pycache__ in the source tree.
python3 -B "$here/draw_assets.py" "$image_dir" "$work_dir"
cp "$here/Help.html" "$image_dir/Help/Help.html"
python3 -B "$here/check_assets.py" "$image_dir" "$work_dir"
echo "make-assets: made and checked the pictures, cursors, icons, sample GIF and help page"
