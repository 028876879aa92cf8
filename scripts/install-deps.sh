#!/usr/bin/env bash
# Installs the Debian packages the monitor needs to build, test and run,
# and any named as arguments, when some are missing. Needs root or sudo.
set -euo pipefail

# clang builds the fuzz targets (scripts/fuzz.sh); g++ brings the address
# and undefined behaviour sanitizers of the test command's second run.
# libxlsxwriter-dev writes the workbooks; poppler-utils (pdftotext) and
# python3-openpyxl read the PDF and the workbooks back in the tests.
packages=(cmake g++ make qt6-base-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-liberation xvfb xauth clang pkg-config
          libxlsxwriter-dev poppler-utils python3-openpyxl "$@")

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
