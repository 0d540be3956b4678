#!/usr/bin/env bash
# Installs from Debian's packages whatever the build, the tests and the example need.
# Idempotent: packages already present are not touched; works as root on a fresh machine.
set -euo pipefail
packages=(cmake ninja-build g++ make pkg-config googletest libgtest-dev
          libshp-dev shapelib libtiff-dev libgeotiff-dev xdg-utils python3 ccache
          qt6-base-dev qt6-translations-l10n xdotool x11-apps x11-utils xvfb openbox bindfs
          fonts-dejavu-core gdal-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
