#!/usr/bin/env bash
# Installs the Debian packages the monitor needs to build, test and run
# (with --demo: only to build and run the demo), and any named as
# arguments, when some are missing. Needs root or sudo.
set -euo pipefail

# With --demo, only what the run command needs: the compiler, Qt with its
# French translations, libzip for the demo's unpacker, libxlsxwriter for the
# workbooks, the fonts. Otherwise everything: clang builds the fuzz targets
# (scripts/fuzz.sh); g++ brings the address and undefined behaviour
# sanitizers of the test command's second run; poppler-utils (pdftotext) and
# python3-openpyxl read the PDF and the workbooks back in the tests.
demo_packages=(cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n
               libzip-dev libxlsxwriter-dev fonts-liberation)
if [ "${1:-}" = "--demo" ]; then
  shift
  packages=("${demo_packages[@]}" "$@")
else
  packages=("${demo_packages[@]}" libgtest-dev libgmock-dev libbenchmark-dev
            xvfb xauth clang poppler-utils python3-openpyxl "$@")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
