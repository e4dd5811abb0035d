// SPDX-License-Identifier: GPL-3.0-or-later
// Reads archive strings from arbitrary bytes until the input runs out.
#include "core/ArchiveString.h"
#include "core/ByteReader.h"

#include <cstddef>
#include <cstdint>

using namespace orendel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader reader(QByteArrayView(data, static_cast<qsizetype>(size)));
    while (readArchiveString(reader)) {
    }
    return 0;
}
