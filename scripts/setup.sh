#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quick when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libgl-dev
  libsqlite3-dev libpugixml-dev libcurl4-openssl-dev libssl-dev openssl
  libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.4-dev
  xvfb
  xdotool
  x11-xkb-utils xkb-data libx11-data
  xclip
  imagemagick
  fonts-dejavu-extra
  fonts-dejavu-core fonts-liberation2
  poppler-utils
  xdg-utils
  libcups2-dev
  cups-daemon
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
