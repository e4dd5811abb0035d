// Loads arbitrary bytes as a BMP file and decodes whatever is accepted.
#include "editor/CDib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CDib dib;
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (dib.loadFromBytes(file))
        (void)dib.CreateDeviceBitmap();
    return 0;
}
