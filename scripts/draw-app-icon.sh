#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the application icon res/desktop/org.orendel.Orendel.svg into the
# PNG sizes that are installed into the hicolor theme and above the 32 pixels
# of the hand-drawn res/icons/app-32.png. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../res/desktop"
for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" org.orendel.Orendel.svg -o "org.orendel.Orendel-$size.png"
done
