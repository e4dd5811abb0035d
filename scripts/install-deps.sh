#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package Orendel needs to build, test and run.
# Quick when everything is present: it only asks dpkg.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-multimedia-dev libpulse-dev libgcrypt20-dev
  libgtest-dev libgmock-dev libbenchmark-dev ripgrep
  clang libclang-rt-14-dev clang-format
  fonts-dejavu-core xvfb xauth xdotool xclip imagemagick
  pulseaudio pulseaudio-utils sox
  qt6-wayland weston desktop-file-utils appstream dpkg-dev file librsvg2-bin poppler-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
