// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordFile.h"

#include "PasswordText.h"
#include "core/SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace orendel {

QString PasswordFile::pathIn(const QString& directory) {
    return QDir(directory).filePath(FileName);
}

Result<std::optional<QByteArray>> PasswordFile::read(const QString& path) {
    using StoredPassword = Result<std::optional<QByteArray>>;
    const Result<QByteArray> contents = SafeFile::read(path, MaxSize);
    if (!contents) {
        // Only a file that is not there at all means that no password was
        // ever set; every other failure is reported.
        if (!QFileInfo::exists(path))
            return StoredPassword::success(std::nullopt);
        return StoredPassword::failure(contents.error());
    }
    Result<QByteArray> password = decryptText(contents.value());
    if (!password)
        return StoredPassword::failure(password.error());
    return StoredPassword::success(std::move(password).value());
}

Result<void> PasswordFile::write(const QString& path, QByteArrayView password) {
    const Result<QByteArray> encrypted = encryptText(password);
    if (!encrypted)
        return Result<void>::failure(encrypted.error());
    return SafeFile::write(path, encrypted.value(), SafeFile::Access::OwnerOnly);
}

} // namespace orendel
