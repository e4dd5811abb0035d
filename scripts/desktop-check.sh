#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks Orendel as a desktop program: validates the desktop entry and the
# AppStream metainfo, renders the widget gallery at scale 2 into
# build/package/gallery-2x/, installs the release build into a scratch prefix and
# checks what lands there, builds the Debian package, installs it with apt,
# runs the end-to-end test against the installed program started by the
# desktop entry's command, and removes the package again.
# Installing needs root (or sudo); CI runs as root.
set -euo pipefail
cd "$(dirname "$0")/.."
app_id=org.orendel.Orendel

echo "-- desktop entry and metainfo"
desktop-file-validate "res/desktop/$app_id.desktop"
appstreamcli validate --no-net "res/desktop/$app_id.metainfo.xml"

echo "-- release build"
cmake --preset package >/dev/null
cmake --build --preset package

echo "-- gallery at scale 2, for a person to look at: build/package/gallery-2x/"
rm -rf build/package/gallery-2x
QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen build/package/tools/gallery/gallery \
  --out build/package/gallery-2x >/dev/null

echo "-- cmake --install"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install build/package --prefix "$prefix" >/dev/null
expected=(
  bin/orendel
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/orendel/ox.html
  share/man/man1/orendel.1
)
# Each icon folder with the pixel size its icon must have.
icon_sizes=(16x16:16 32x32:32 16x16@2:32 32x32@2:64 48x48:48 64x64:64 128x128:128 256x256:256)
for entry in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${entry%%:*}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
for entry in "${icon_sizes[@]}"; do
  folder="${entry%%:*}" size="${entry##*:}"
  actual="$(identify -format '%wx%h' "$prefix/share/icons/hicolor/$folder/apps/$app_id.png")"
  [ "$actual" = "${size}x${size}" ] || { echo "the icon in $folder is $actual" >&2; exit 1; }
done
man -l "$prefix/share/man/man1/orendel.1" >/dev/null

echo "-- Debian package"
rm -f build/package/orendel_*.deb
(cd build/package && cpack -G DEB >/dev/null)
package="$(ls build/package/orendel_*_amd64.deb)"
depends="$(dpkg-deb -f "$package" Depends)"
echo "Depends: $depends"
[[ "$depends" == *libqt6widgets6* ]] || { echo "the package does not depend on Qt Widgets" >&2; exit 1; }

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
remove_package() { DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq orendel >/dev/null; }
trap 'remove_package; rm -rf "$prefix"' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "./$package" >/dev/null
desktop_entry="/usr/share/applications/$app_id.desktop"
command="$(sed -n 's/^Exec=//p' "$desktop_entry")"
program="$(command -v "$command")"
[ "$program" = /usr/bin/orendel ] || { echo "the desktop entry starts '$program'" >&2; exit 1; }
tests/e2e/run_e2e.sh "$program"

echo "-- command line of the installed program"
"$program" --version
empty="$(mktemp -d)"
status=0
"$program" search --data-dir "$empty" word </dev/null 2>"$empty.err" || status=$?
rm -rf "$empty"
[ "$status" -eq 2 ] && grep -q "There is no diary" "$empty.err" ||
  { echo "orendel search on an empty folder gave $status: $(cat "$empty.err")" >&2; exit 1; }
rm -f "$empty.err"
