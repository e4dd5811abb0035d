// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace orendel {

// The byte scrambling of day files and the alarm file: every byte is XORed
// with 9 and then rotated left by one bit. Both work in place.
void scrambleBuffer(QByteArray& bytes);
void unscrambleBuffer(QByteArray& bytes);

} // namespace orendel
