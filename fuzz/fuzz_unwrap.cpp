// SPDX-License-Identifier: GPL-3.0-or-later
// Unwraps arbitrary bytes as a day file. The first byte gives the password's
// length (0 to 32), the password follows, the rest is the file. A loaded body
// must wrap again into bytes that unwrap to the same body.
#include "records/DayFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace orendel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(data, static_cast<qsizetype>(size));
    if (input.isEmpty())
        return 0;
    const qsizetype passwordLength = std::min<qsizetype>(
        static_cast<quint8>(input[0]) % (PasswordStampSize + 1), input.size() - 1);
    const QByteArrayView password = input.sliced(1, passwordLength);
    const UnwrappedDayFile unwrapped = unwrapDayBytes(input.sliced(1 + passwordLength), password);
    if (unwrapped.outcome != UnwrappedDayFile::Outcome::Loaded)
        return 0;
    const Result<QByteArray> rewrapped = wrapDayBytes(unwrapped.body, password);
    if (!rewrapped || unwrapDayBytes(rewrapped.value(), password).body != unwrapped.body)
        std::abort();
    return 0;
}
