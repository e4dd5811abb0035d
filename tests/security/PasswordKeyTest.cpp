// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/PasswordKey.h"

#include <gtest/gtest.h>

namespace orendel {

namespace {

std::string hex(const PasswordKey::Digest& digest) {
    return QByteArray(reinterpret_cast<const char*>(digest.data()),
                      static_cast<qsizetype>(digest.size()))
        .toHex()
        .toStdString();
}

PasswordKey::Digest digestFromHex(const char* text) {
    const QByteArray bytes = QByteArray::fromHex(text);
    PasswordKey::Digest digest{};
    for (std::size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<quint8>(bytes.at(static_cast<qsizetype>(i)));
    return digest;
}

} // namespace

// The test suite of RFC 1321, appendix A.5.
TEST(PasswordKey, DigestMatchesTheRfc1321TestSuite) {
    struct Case {
        QByteArray text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {QByteArray("1234567890").repeated(8), "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(PasswordKey::digest(c.text)), c.digest) << c.text.constData();
}

// Each pair's second byte counts as signed: from 0x80 up it borrows 256 from
// the first byte, and a first byte of 0 wraps round to 0xFF.
TEST(PasswordKey, SecondByteOfEachPairIsSigned) {
    const PasswordKey::Digest digest = digestFromHex("129a 127f 0080 0000 ffff 8000 7f81 abcd");
    const PasswordKey::Words expected = {0x119A, 0x127F, 0xFF80, 0x0000,
                                         0xFEFF, 0x8000, 0x7E81, 0xAACD};
    const PasswordKey::Words words = PasswordKey::keyWords(digest);
    EXPECT_EQ(words, expected);
    EXPECT_EQ(PasswordKey::cipherKey(words).toHex(),
              QByteArray("119a127fff800000feff80007e81aacd"));
}

// The pass phrase's MD5 is eca8d5baf26f89bb574b123466f4912c; four of its pairs
// have a second byte of 0x80 or more, so four words come out 256 lower.
TEST(PasswordKey, FileKeyIsTheAdjustedDigestOfThePassPhrase) {
    EXPECT_EQ(PasswordKey::fileKey().toHex(), QByteArray("eba8d4baf26f88bb574b123465f4912c"));
}

} // namespace orendel
