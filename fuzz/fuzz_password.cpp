// SPDX-License-Identifier: GPL-3.0-or-later
// Decrypts arbitrary bytes as the contents of a password file. Besides never
// crashing or reading out of bounds, a decrypted text must be 1 to 8 bytes
// shorter than its input.
#include "security/PasswordText.h"

#include <cstddef>
#include <cstdint>

using namespace orendel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto length = static_cast<qsizetype>(size);
    const Result<QByteArray> text = decryptText(QByteArrayView(data, length));
    if (text) {
        const qsizetype cut = length - text.value().size();
        if (cut < 1 || cut > 8)
            __builtin_trap();
    }
    return 0;
}
