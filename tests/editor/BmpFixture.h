// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TempDir.h"

#include <QString>

namespace orendel {

// The path of a picture file among the fixtures in tests/data/bmp.
inline QString bmpFixturePath(const QString& name) {
    return testDataPath(QStringLiteral("bmp/") + name);
}

} // namespace orendel
