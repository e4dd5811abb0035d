// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavError.h"

namespace orendel {

// Builds the numbered text: kinds 4 and 7 read as read errors, the rest as open errors, so
// ShortData gives "Audio Read Error:7" and NoFormatChunk gives "Audio Open Error:3".
WavError WavError::numbered(Kind kind) {
    // An unplayable format has no number, so it must come through unplayable() with its own words.
    Q_ASSERT(kind != Kind::UnplayableFormat);
    const bool readError = kind == Kind::ShortFormatChunk || kind == Kind::ShortData;
    const QString message = QStringLiteral("Audio %1 Error:%2")
                                .arg(readError ? QStringLiteral("Read") : QStringLiteral("Open"))
                                .arg(static_cast<int>(kind));
    return WavError(kind, message);
}

WavError WavError::unplayable(QString message) {
    return WavError(Kind::UnplayableFormat, std::move(message));
}

} // namespace orendel
