// SPDX-License-Identifier: GPL-3.0-or-later
// Reads alarm files from arbitrary bytes, taken both as unscrambled content and
// as a scrambled file. Whatever was read must survive writing and reading again,
// and what was written must read whole.
#include "alarms/AlarmFile.h"
#include "core/Scramble.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace orendel;

namespace {

void checkRoundTrip(const QByteArray& plain) {
    const AlarmTable table = AlarmFile::parse(plain).table;
    const AlarmFile::Reading again = AlarmFile::parse(AlarmFile::serialize(table));
    if (!again.damage.isEmpty() || !(again.table == table))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkRoundTrip(bytes);
    unscrambleBuffer(bytes);
    checkRoundTrip(bytes);
    return 0;
}
