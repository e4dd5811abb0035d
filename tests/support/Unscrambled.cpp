// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unscrambled.h"

#include "core/Scramble.h"

namespace orendel {

// The array is taken by value, so the caller's copy stays scrambled while this one is unscrambled
// in place.
QByteArray unscrambled(QByteArray bytes) {
    unscrambleBuffer(bytes);
    return bytes;
}

} // namespace orendel
