// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ArchiveString.h"
#include "core/ByteReader.h"
#include "core/ByteWriter.h"

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Writes one string with a fresh writer and returns exactly the bytes it produced.
QByteArray written(const QString& text) {
    ByteWriter writer;
    writeArchiveString(writer, text);
    return writer.take();
}

// Reads one string from the start of bytes. It can also report how far the reader got, so tests
// can check that nothing was left over or read past the end.
std::optional<QString> readOne(const QByteArray& bytes, qsizetype* consumed = nullptr) {
    ByteReader reader(bytes);
    std::optional<QString> text = readArchiveString(reader);
    if (consumed)
        *consumed = reader.position();
    return text;
}

} // namespace

TEST(ArchiveString, LengthFormsAtTheirBoundaries) {
    struct Case {
        qsizetype length;
        QByteArray prefix;
    };
    // Lengths up to 254 take a one-byte prefix. From 255 the prefix is 0xFF followed by a two-byte
    // little-endian count. From 65534 it is 0xFF 0xFFFF followed by a four-byte count. For
    // example, 70000 is 0x00011170, written as 70 11 01 00.
    const Case cases[] = {
        {0, QByteArray::fromHex("00")},
        {1, QByteArray::fromHex("01")},
        {254, QByteArray::fromHex("fe")},
        {255, QByteArray::fromHex("ffff00")},
        {65533, QByteArray::fromHex("fffdff")},
        {65534, QByteArray::fromHex("ffffff feff0000")},
        {70000, QByteArray::fromHex("ffffff 70110100")},
    };
    for (const Case& c : cases) {
        const QString text(c.length, QLatin1Char('x'));
        const QByteArray bytes = written(text);
        EXPECT_EQ(bytes.left(c.prefix.size()).toHex(), c.prefix.toHex()) << c.length;
        // These ASCII strings are written narrow, so the size is the prefix plus one byte per
        // character.
        EXPECT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        qsizetype consumed = 0;
        EXPECT_EQ(readOne(bytes, &consumed), text) << c.length;
        EXPECT_EQ(consumed, bytes.size()) << c.length;
    }
}

TEST(ArchiveString, NonAsciiTextIsWrittenWideAndSurvives) {
    const QString text = QStringLiteral("Zahnarzt \u00e4 \u65e5\u8a18 \U0001F600");
    const QByteArray bytes = written(text);
    EXPECT_EQ(bytes.left(4).toHex(),
              QByteArray("fffeff") + QByteArray::number(text.size(), 16).rightJustified(2, '0'));
    EXPECT_EQ(readOne(bytes), text);
}

TEST(ArchiveString, ReadsWideFormWithLongPrefix) {
    // 0xFF, marker 0xFFFE, then a 3-byte length prefix 0xFF 0x0001 (=256 chars).
    QByteArray bytes = QByteArray::fromHex("fffeff ff0001");
    for (int i = 0; i < 256; ++i)
        bytes += QByteArray::fromHex("4100");
    EXPECT_EQ(readOne(bytes), QString(256, QLatin1Char('A')));
}

TEST(ArchiveString, NarrowTextIsUtf8WhenValidElseWindows1252) {
    // C3 A4 is valid UTF-8 and becomes one character. E4 80 is not valid UTF-8, so each byte is
    // read as its own Windows-1252 character.
    EXPECT_EQ(readOne(QByteArray::fromHex("03") + "\xC3\xA4x"), QStringLiteral("\u00e4x"));
    EXPECT_EQ(readOne(QByteArray::fromHex("02") + "\xE4\x80"), QStringLiteral("\u00e4\u20ac"));
}

TEST(ArchiveString, TruncatedInputIsRefused) {
    const QByteArray whole =
        written(QString(300, QLatin1Char('y'))) + written(QStringLiteral("\u00e4\u00f6"));
    // Every proper prefix of the first string fails; the full one succeeds.
    const qsizetype firstSize = 3 + 300;
    for (qsizetype cut = 0; cut < firstSize; ++cut)
        EXPECT_FALSE(readOne(whole.left(cut))) << cut;
    ByteReader reader(whole);
    ASSERT_TRUE(readArchiveString(reader));
    // The second string is not ASCII, so it is written wide, and every cut of it must fail too.
    const QByteArray second = whole.mid(firstSize);
    for (qsizetype cut = 0; cut < second.size(); ++cut)
        EXPECT_FALSE(readOne(second.left(cut))) << cut;
}

TEST(ArchiveString, HugeClaimedLengthsAreRefusedWithoutAllocating) {
    // Both inputs claim a length far beyond the bytes that follow, and the reader must refuse
    // them.
    EXPECT_FALSE(readOne(QByteArray::fromHex("ffffff ffffffff 41")));
    EXPECT_FALSE(readOne(QByteArray::fromHex("fffeff ffffff ffffffff 4100")));
    // A wide marker inside a wide prefix is not a length.
    EXPECT_FALSE(readOne(QByteArray::fromHex("fffeff fffeff 01 4100")));
}

} // namespace orendel
