// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <utility>

namespace orendel {

// Why a WAV image could not become the loaded sound. The seven numbered kinds
// keep the numbers and messages that the user has always seen; a format that
// cannot be played has no number and says in words what is wrong with it.
class WavError {
public:
    enum class Kind {
        EmptyImage = 1,       // no bytes at all
        NoWaveRiff = 2,       // no top-level "RIFF" chunk of form "WAVE"
        NoFormatChunk = 3,    // no "fmt " chunk header inside it
        ShortFormatChunk = 4, // fewer "fmt " bytes than claimed, or under 16
        NoDataChunk = 5,      // no "data" chunk header after the "fmt " chunk
        EmptyData = 6,        // a "data" chunk of size 0
        ShortData = 7,        // fewer sample bytes than the "data" chunk claims
        UnplayableFormat = 0, // the format record describes nothing playable
    };

    // One of the seven numbered kinds.
    static WavError numbered(Kind kind);
    // An unplayable format, with the message that says why.
    static WavError unplayable(QString message);

    Kind kind() const { return m_kind; }
    // 1 to 7 for the numbered kinds, 0 for an unplayable format.
    int number() const { return static_cast<int>(m_kind); }
    // The text shown to the user, e.g. "Audio Open Error:3".
    const QString& message() const { return m_message; }

private:
    WavError(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) {}

    Kind m_kind;
    QString m_message;
};

} // namespace orendel
