// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace orendel {

// Whether `wanted` occurs in `text` as a run of bytes; an empty `wanted`
// occurs everywhere. Quicker than a Boyer-Moore matcher on text held in
// memory: it tests 16 positions at a time for the first and last byte of
// `wanted` and compares the whole only where both fit.
bool containsBytes(QByteArrayView text, QByteArrayView wanted);

} // namespace orendel
