#!/bin/sh
# Installs the Debian packages the build needs, when any is missing. Run as root (as CI does),
# or with sudo available.
set -eu
PACKAGES="cmake ninja-build ccache mold g++ clang libclang-rt-14-dev pkg-config qt6-base-dev libgl-dev libsodium-dev libzip-dev libxlsxwriter-dev libsqlite3-dev sqlite3 libgtest-dev libgmock-dev libbenchmark-dev qt6-webengine-dev qt6-pdf-dev libxcb1-dev libxtst-dev poppler-utils xvfb xauth desktop-file-utils libxml2-utils shared-mime-info locales"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# The chart libraries come from npm at build time, and tests run the chart scripts in node. A
# node from elsewhere that brings its own npm serves as well as Debian's packages.
command -v npm >/dev/null 2>&1 || missing="$missing nodejs npm"
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
