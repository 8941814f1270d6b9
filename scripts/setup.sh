#!/usr/bin/env bash
# Installs every Debian package needed to build, test and run the program.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-pdf-dev libqt6pdfwidgets6 qt6-l10n-tools
  libsqlite3-dev sqlite3 libacl1-dev
  libpoppler-qt6-dev libqpdf-dev libnss3-dev libnss3-tools
  libcurl4-openssl-dev libarchive-dev libssl-dev openssl
  qt6-translations-l10n poppler-utils
  xvfb xauth fonts-dejavu-core libxcb1-dev
  qt6-qpa-plugins openbox
  cups p7zip-full python3-pyftpdlib python3-openssl
  bindfs
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
