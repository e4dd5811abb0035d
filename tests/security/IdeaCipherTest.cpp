// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/IdeaCipher.h"

#include <gtest/gtest.h>

namespace orendel {

namespace {

struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published IDEA vectors. The first two use the key of Lai's worked example
// ("On the Design and Security of Block Ciphers", 1992, also printed in
// Schneier's "Applied Cryptography"); the others come from the NESSIE set
// Idea-128-64.verified.test-vectors. The last key has second bytes of 0x80
// and more, which the cipher must take as plain unsigned bytes.
const Vector PublishedVectors[] = {
    {"00010002000300040005000600070008", "0000000100020003", "11fbed2b01986de5"},
    {"00010002000300040005000600070008", "0102030405060708", "540e5fea18c2f8b1"},
    {"00000000000000000000000000000001", "0000000000000000", "c57adbde27bc26cf"},
    {"000102030405060708090a0b0c0d0e0f", "db2d4a92aa68273f", "0011223344556677"},
    {"2bd6459f82c5b300952c49104881ff48", "f129a6601ef62a47", "ea024714ad5c4d84"},
};

} // namespace

TEST(IdeaCipher, PublishedVectorsEncryptAndDecrypt) {
    for (const Vector& v : PublishedVectors) {
        const IdeaCipher cipher(QByteArray::fromHex(v.key));
        QByteArray bytes = QByteArray::fromHex(v.plain);
        ASSERT_TRUE(cipher.encrypt(bytes)) << v.key;
        EXPECT_EQ(bytes.toHex(), QByteArray(v.cipher)) << v.key;
        ASSERT_TRUE(cipher.decrypt(bytes)) << v.key;
        EXPECT_EQ(bytes.toHex(), QByteArray(v.plain)) << v.key;
    }
}

// Electronic codebook: equal blocks give equal blocks, and no block depends on
// its neighbours.
TEST(IdeaCipher, EncryptsEveryBlockOnItsOwn) {
    const IdeaCipher cipher(QByteArray::fromHex("00010002000300040005000600070008"));
    QByteArray bytes = QByteArray::fromHex("0000000100020003 0102030405060708 0000000100020003");
    ASSERT_TRUE(cipher.encrypt(bytes));
    EXPECT_EQ(bytes.toHex(), QByteArray("11fbed2b01986de5540e5fea18c2f8b111fbed2b01986de5"));
}

TEST(IdeaCipher, RefusesWrongKeySizesAndPartialBlocks) {
    struct Case {
        QByteArray key;
        QByteArray data;
    };
    const QByteArray goodKey(IdeaCipher::KeySize, 'k');
    const Case cases[] = {
        {QByteArray(), QByteArray(8, 'd')},
        {QByteArray(15, 'k'), QByteArray(8, 'd')},
        {QByteArray(17, 'k'), QByteArray(8, 'd')},
        {goodKey, QByteArray(1, 'd')},
        {goodKey, QByteArray(7, 'd')},
        {goodKey, QByteArray(9, 'd')},
    };
    for (const Case& c : cases) {
        const IdeaCipher cipher(c.key);
        QByteArray bytes = c.data;
        const Result<void> encrypted = cipher.encrypt(bytes);
        EXPECT_FALSE(encrypted) << c.key.size() << " " << c.data.size();
        EXPECT_FALSE(encrypted.error().isEmpty());
        EXPECT_EQ(bytes, c.data);
        EXPECT_FALSE(cipher.decrypt(bytes)) << c.key.size() << " " << c.data.size();
        EXPECT_EQ(bytes, c.data);
    }
}

} // namespace orendel
