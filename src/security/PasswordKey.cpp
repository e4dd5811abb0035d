// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordKey.h"

#include <QCryptographicHash>

#include <algorithm>

namespace orendel {

namespace {

constexpr char PassPhrase[] = "qwm482_zpt+mvnxrb";

} // namespace

// Copies the 16 hash bytes into an array of unsigned bytes.
PasswordKey::Digest PasswordKey::digest(QByteArrayView text) {
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Md5);
    Digest result{};
    std::transform(hash.cbegin(), hash.cend(), result.begin(),
                   [](char byte) { return static_cast<quint8>(byte); });
    return result;
}

// Each word i takes digest bytes 2i and 2i+1: a pair 0x00, 0x80 gives 0 * 256 - 128 = -128, which
// the cast turns into 0xFF80.
PasswordKey::Words PasswordKey::keyWords(const Digest& digest) {
    Words words{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int high = digest[2 * i];
        const int low = static_cast<qint8>(digest[2 * i + 1]);
        // A negative low byte borrows from the high byte; the cast keeps the
        // result modulo 65536.
        words[i] = static_cast<quint16>(high * 256 + low);
    }
    return words;
}

// The byte order matches the words' big-endian reading, so a word 0xFF80 gives the bytes 0xFF,
// 0x80.
QByteArray PasswordKey::cipherKey(const Words& words) {
    QByteArray key;
    key.reserve(2 * static_cast<qsizetype>(words.size()));
    for (const quint16 word : words) {
        key.append(static_cast<char>(word >> 8));
        key.append(static_cast<char>(word & 0xFF));
    }
    return key;
}

QByteArray PasswordKey::fileKey() {
    // The size leaves out the string's terminating null, and the key is derived again on every
    // call rather than stored.
    return cipherKey(keyWords(digest(QByteArrayView(PassPhrase, sizeof(PassPhrase) - 1))));
}

} // namespace orendel
