#include "Unscrambled.h"

#include "core/Scramble.h"

namespace orendel {

QByteArray unscrambled(QByteArray bytes) {
    unscrambleBuffer(bytes);
    return bytes;
}

} // namespace orendel
