#!/bin/sh
# Installs the Debian packages the build, the program and the tests need.
# Non-interactive; runs apt only when something is missing.
set -eu
PKGS="g++ cmake ninja-build pkg-config clang-format \
 qt6-base-dev qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc \
 libzip-dev libpugixml-dev libssl-dev \
 fonts-nanum xvfb xauth libgtest-dev libgmock-dev libbenchmark-dev postgresql tdsodbc poppler-utils \
 libcpp-httplib-dev qt6-charts-dev libqt6opengl6-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
