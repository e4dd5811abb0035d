// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>

namespace orendel {

// The UTF-8 of `text` case-folded, exactly as text.toCaseFolded().toUtf8()
// gives it (a lone surrogate becomes '?'), in one pass and one allocation:
// capitals and small letters compare equal once folded (Ü and ü, Σ and σ).
QByteArray caseFoldedUtf8(QStringView text);

// Appends the same to `bytes`. A surrogate pair split between two calls
// folds as two lone surrogates.
void appendCaseFoldedUtf8(QByteArray& bytes, QStringView text);
void appendCaseFoldedUtf8(QByteArray& bytes, QLatin1StringView text);

} // namespace orendel
