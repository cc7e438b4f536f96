#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need. Idempotent.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-mysql libsqlite3-dev
  libcurl4-openssl-dev python3-pyftpdlib mariadb-server
  libqt6sql6-odbc unixodbc unixodbc-dev odbc-postgresql libsqliteodbc libtiff-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql postgresql-contrib postgresql-common
  xvfb xauth fonts-dejavu-core
  fonts-liberation2 poppler-utils libtiff-tools libreoffice-writer-nogui
  qt6-charts-dev libqt6opengl6-dev libfreexl-dev libquazip1-qt6-dev
  qt6-translations-l10n libxml2-dev
  mdbtools
  unrtf xmlstarlet libxml2-utils
  python3-dbfread qt6-serialport-dev
  python3-aiosmtpd python3-gi gir1.2-gmime-3.0 dovecot-imapd
  libical-dev python3-icalendar
  libxlsxwriter-dev python3-openpyxl sane-utils libreoffice-calc-nogui libgmime-3.0-dev
  aqbanking-tools
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installiere Pakete: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
