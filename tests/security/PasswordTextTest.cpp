// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/PasswordText.h"

#include "security/IdeaCipher.h"
#include "security/PasswordKey.h"

#include <gtest/gtest.h>

namespace orendel {

namespace {

// The file key's cipher on its own, without padding, to look inside stored
// texts and to build blocks that encryptText would never write.
QByteArray rawDecrypt(QByteArray bytes) {
    EXPECT_TRUE(IdeaCipher(PasswordKey::fileKey()).decrypt(bytes));
    return bytes;
}

QByteArray rawEncrypt(QByteArray bytes) {
    EXPECT_TRUE(IdeaCipher(PasswordKey::fileKey()).encrypt(bytes));
    return bytes;
}

QByteArray encrypted(QByteArrayView text) {
    const Result<QByteArray> result = encryptText(text);
    EXPECT_TRUE(result) << result.error().toStdString();
    return result ? result.value() : QByteArray();
}

} // namespace

TEST(PasswordText, StoredSizeAndPaddingOfPasswords) {
    struct Case {
        QByteArray password;
        qsizetype storedSize;
        QByteArray padding;
    };
    const Case cases[] = {
        {"abcde", 8, QByteArray::fromHex("000003")},
        {"abcdefgh", 16, QByteArray::fromHex("0000000000000008")},
        {"abcdefghijklmnopqrstuvwxyz012345", 40, QByteArray::fromHex("0000000000000008")},
        {"", 8, QByteArray::fromHex("0000000000000008")},
        {"abcdefghi", 16, QByteArray::fromHex("00000000000007")},
    };
    for (const Case& c : cases) {
        const QByteArray stored = encrypted(c.password);
        EXPECT_EQ(stored.size(), c.storedSize) << c.password.constData();
        EXPECT_EQ(rawDecrypt(stored), c.password + c.padding) << c.password.constData();
    }
}

// Known answers worked out with a separate IDEA implementation (written only
// to check these, and first checked against the published IDEA vectors)
// under the key of PasswordKeyTest. The full padding block encrypts the same
// after every whole-block password.
TEST(PasswordText, KnownAnswersBothWays) {
    struct Case {
        QByteArray text;
        QByteArray stored;
    };
    const Case cases[] = {
        {"orendel", "f56469299b6d6956"},
        {"12345678", "8ddd1f651b9b4f30 63bfbf3a4f36a4ec"},
        {"Secret pass 8", "3b46d65cb5f60f81 07ab43d1093bdc6e"},
        {"abcdefghijklmnopqrstuvwxyz012345",
         "a2e077bf67748d08 38b6b63f8f97ddf1 e0df5fe2d641c6b9 a1feed8a10db98e4 63bfbf3a4f36a4ec"},
    };
    for (const Case& c : cases) {
        const QByteArray stored = QByteArray::fromHex(c.stored);
        EXPECT_EQ(encrypted(c.text).toHex(), stored.toHex()) << c.text.constData();
        const Result<QByteArray> text = decryptText(stored);
        ASSERT_TRUE(text) << c.text.constData();
        EXPECT_EQ(text.value(), c.text);
    }
}

TEST(PasswordText, TextsOfZeroTo32BytesRoundTrip) {
    for (int length = 0; length <= 32; ++length) {
        QByteArray text(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            text[i] = static_cast<char>(i * 37 + 200);
        const Result<QByteArray> back = decryptText(encrypted(text));
        ASSERT_TRUE(back) << length << " " << back.error().toStdString();
        EXPECT_EQ(back.value(), text) << length;
    }
}

// A text that ends in what looks like padding keeps it: the real padding
// always follows it.
TEST(PasswordText, TextThatLooksLikePaddingSurvives) {
    const QByteArray cases[] = {QByteArray::fromHex("0000000000000008"),
                                QByteArray("ab\0\0\x03", 5), QByteArray(1, '\x01')};
    for (const QByteArray& text : cases) {
        const Result<QByteArray> back = decryptText(encrypted(text));
        ASSERT_TRUE(back) << text.toHex().constData();
        EXPECT_EQ(back.value(), text);
    }
}

TEST(PasswordText, LengthsThatAreNotWholeBlocksAreAParameterError) {
    const QByteArray stored = encrypted("a longer password here");
    for (const qsizetype length : {1, 5, 7, 9, 15, 23}) {
        const Result<QByteArray> text = decryptText(stored.left(length));
        ASSERT_FALSE(text) << length;
        EXPECT_EQ(text.error(), QStringLiteral("parameter error"));
    }
}

TEST(PasswordText, EmptyInputIsRefused) {
    const Result<QByteArray> text = decryptText(QByteArrayView());
    ASSERT_FALSE(text);
    EXPECT_FALSE(text.error().isEmpty());
}

// Every value of the last decrypted byte, in a one-block and a two-block
// text: 1 to 8 cut that many bytes, any other value is refused rather than
// cutting the text to a length below 0 or beyond its end (0x80 and up would
// count as negative lengths if read as signed bytes).
TEST(PasswordText, OnlyPaddingBytesOneToEightAreAccepted) {
    for (const QByteArray& prefix : {QByteArray(), QByteArray("8 bytes.")}) {
        for (int last = 0; last < 256; ++last) {
            const QByteArray plain = prefix + QByteArray("abcdefg") + static_cast<char>(last);
            const Result<QByteArray> text = decryptText(rawEncrypt(plain));
            if (last >= 1 && last <= 8) {
                ASSERT_TRUE(text) << last;
                EXPECT_EQ(text.value(), plain.left(plain.size() - last)) << last;
            } else {
                ASSERT_FALSE(text) << last;
                EXPECT_FALSE(text.error().isEmpty());
            }
        }
    }
}

} // namespace orendel
