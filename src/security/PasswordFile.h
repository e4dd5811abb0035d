// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <optional>

namespace orendel {

// The password file "user.sav" in the data directory: the password's bytes as
// typed, encrypted with encryptText, and nothing else. Only its owner may read
// it.
class PasswordFile {
public:
    static constexpr QLatin1StringView FileName{"user.sav"};
    // A 32-character password takes 40 bytes; anything far larger is not a
    // password file and is refused without being loaded.
    static constexpr qint64 MaxSize = 4096;

    // The password file of the data directory `directory`.
    static QString pathIn(const QString& directory);

    // The stored password. No password (std::nullopt) when the file does not
    // exist, that is, when no password was ever set. A failure when the file
    // exists but cannot be read or does not decrypt; for a damaged file the
    // message is decryptText's, e.g. "parameter error".
    static Result<std::optional<QByteArray>> read(const QString& path);

    // Replaces the file atomically with the encryption of `password`.
    static Result<void> write(const QString& path, QByteArrayView password);
};

} // namespace orendel
