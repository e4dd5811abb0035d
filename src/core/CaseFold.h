// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringView>

namespace orendel {

// The UTF-8 of `text` case-folded, exactly as text.toCaseFolded().toUtf8()
// gives it (a lone surrogate becomes '?'), in one pass and one allocation:
// capitals and small letters compare equal once folded (Ü and ü, Σ and σ).
QByteArray caseFoldedUtf8(QStringView text);

} // namespace orendel
