// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>

namespace orendel {

// The key of the password file: the MD5 digest of a pass phrase built into the
// program, turned into a 16-byte IDEA key. Every installation shares it.
//
// The eight 16-bit key words are formed with the second byte of each pair read
// as a signed byte, so a pair 0x12, 0x9A gives 0x119A instead of 0x129A.
// Existing password files were written under that key, so it is kept; the
// words are then handed to a standard IDEA as a plain big-endian key.
class PasswordKey {
public:
    using Digest = std::array<quint8, 16>;
    using Words = std::array<quint16, 8>;

    // The MD5 digest (RFC 1321) of `text`, in the digest's usual byte order.
    static Digest digest(QByteArrayView text);
    static Words keyWords(const Digest& digest);
    // The words written back most significant byte first: 16 bytes.
    static QByteArray cipherKey(const Words& words);
    // The key of the password file, derived from the built-in pass phrase.
    static QByteArray fileKey();
};

} // namespace orendel
