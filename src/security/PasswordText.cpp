// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordText.h"

#include "IdeaCipher.h"
#include "PasswordKey.h"

namespace orendel {

Result<QByteArray> encryptText(QByteArrayView text) {
    // For n = 5 the padding is 3: two zeros and the byte 3 bring the text to 8 bytes. For n = 0, a
    // whole block of padding ends in the byte 8.
    const qsizetype padding = IdeaCipher::BlockSize - text.size() % IdeaCipher::BlockSize;
    QByteArray bytes = text.toByteArray();
    bytes.append(padding - 1, '\0');
    bytes.append(static_cast<char>(padding));
    const Result<void> encrypted = IdeaCipher(PasswordKey::fileKey()).encrypt(bytes);
    if (!encrypted)
        return Result<QByteArray>::failure(encrypted.error());
    return Result<QByteArray>::success(std::move(bytes));
}

Result<QByteArray> decryptText(QByteArrayView encrypted) {
    // An empty input passes this test, since 0 mod 8 is 0, and is refused by the next one.
    if (encrypted.size() % IdeaCipher::BlockSize != 0)
        return Result<QByteArray>::failure(QStringLiteral("parameter error"));
    if (encrypted.isEmpty())
        return Result<QByteArray>::failure(
            QStringLiteral("There is no encrypted text to decrypt."));
    QByteArray bytes = encrypted.toByteArray();
    const Result<void> decrypted = IdeaCipher(PasswordKey::fileKey()).decrypt(bytes);
    if (!decrypted)
        return Result<QByteArray>::failure(decrypted.error());
    // bytes holds at least one block here, so back() is defined, and the range check keeps chop
    // from removing more than 8 bytes.
    const qsizetype padding = static_cast<quint8>(bytes.back());
    if (padding < 1 || padding > IdeaCipher::BlockSize) {
        return Result<QByteArray>::failure(
            QStringLiteral("The encrypted text is damaged: its padding is not valid."));
    }
    bytes.chop(padding);
    return Result<QByteArray>::success(std::move(bytes));
}

} // namespace orendel
