#include "PasswordFile.h"

#include "PasswordText.h"
#include "core/SafeFile.h"

#include <QFileInfo>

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
    Result<QByteArray> password = DecryptText(contents.value());
    if (!password)
        return StoredPassword::failure(password.error());
    return StoredPassword::success(std::move(password).value());
}

Status PasswordFile::write(const QString& path, QByteArrayView password) {
    const Result<QByteArray> encrypted = EncryptText(password);
    if (!encrypted)
        return Status::failure(encrypted.error());
    return SafeFile::write(path, encrypted.value(), SafeFile::Access::OwnerOnly);
}
