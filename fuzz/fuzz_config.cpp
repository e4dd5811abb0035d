// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the configuration file from arbitrary bytes; what was read must be a
// usable theme and must survive writing and reading again.
#include "records/ConfigFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace orendel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ConfigFile::Settings settings =
        ConfigFile::parse(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (settings.themeId < 0 || settings.themeId >= ConfigFile::ThemeCount)
        std::abort();
    if (!(ConfigFile::parse(ConfigFile::serialize(settings)) == settings))
        std::abort();
    return 0;
}
