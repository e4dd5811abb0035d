// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace orendel {

// `bytes` as they read before scrambling, to check a file's plain content.
QByteArray unscrambled(QByteArray bytes);

} // namespace orendel
