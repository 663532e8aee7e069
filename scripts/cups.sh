#!/usr/bin/env bash
# Starts the print system for the printing tests when it is not running, and waits until the PDF printer
# (cups-pdf) is there and is the default printer. Prints the folder the PDF files land in.
set -euo pipefail
# lpstat's messages are read below: in the C locale, whatever language the tests run in.
export LC_ALL=C LANG=C LANGUAGE=

# Checks read the whole output first: with pipefail, `cmd | grep -q` fails whenever grep stops reading early
# and cmd is still writing.
has() { [[ "$1" == *"$2"* ]]; }
running() { has "$(lpstat -r 2>/dev/null || true)" "is running"; }
pdf_enabled() { has "$(lpstat -p PDF 2>/dev/null || true)" "enabled"; }

need_root() { if [ "$(id -u)" -ne 0 ]; then echo "sudo"; fi; }
SUDO=$(need_root)

if ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  echo "cups.sh: cups and printer-driver-cups-pdf are not installed (scripts/install-deps.sh)" >&2
  exit 1
fi

if ! running; then
  $SUDO mkdir -p /run/cups
  $SUDO cupsd
  for _ in $(seq 1 100); do
    running && break
    sleep 0.1
  done
fi
running || { echo "cups.sh: cupsd did not start" >&2; exit 1; }

# The queue is made by the driver package only when cupsd ran during its installation.
if ! lpstat -p PDF >/dev/null 2>&1; then
  ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1)
  $SUDO lpadmin -p PDF -E -v cups-pdf:/ -P "$ppd"
fi
$SUDO cupsenable PDF 2>/dev/null || true
$SUDO cupsaccept PDF 2>/dev/null || true
has "$(lpstat -d 2>/dev/null || true)" ": PDF" || $SUDO lpadmin -d PDF

for _ in $(seq 1 100); do
  pdf_enabled && break
  sleep 0.1
done
pdf_enabled || { echo "cups.sh: the PDF printer is not ready" >&2; exit 1; }

# Where cups-pdf writes: its Out setting, ${HOME} being the home of the user who prints.
out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1)
[ -n "$out" ] || out='${HOME}/PDF'
home=$(getent passwd "$(id -un)" | cut -d: -f6)
echo "${out//\$\{HOME\}/$home}"
