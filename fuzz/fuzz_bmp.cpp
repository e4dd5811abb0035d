// SPDX-License-Identifier: GPL-3.0-or-later
// Loads arbitrary bytes as a BMP file and decodes whatever is accepted.
#include "editor/BmpImage.h"

#include <cstddef>
#include <cstdint>

using namespace orendel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BmpImage dib;
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (dib.loadFromBytes(file))
        (void)dib.createDeviceBitmap();
    return 0;
}
