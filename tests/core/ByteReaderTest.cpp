// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ByteReader.h"
#include "core/ByteWriter.h"

#include <gtest/gtest.h>

namespace orendel {

// Values are stored low byte first, so "3412" reads as 0x1234 and "78563412" as 0x12345678. Each
// read moves the position past its value, so the next read starts right after it.
TEST(ByteReader, ReadsLittleEndianValues) {
    const QByteArray bytes = QByteArray::fromHex("01 3412 78563412 aabb");
    ByteReader reader(bytes);
    EXPECT_EQ(reader.readU8(), 0x01);
    EXPECT_EQ(reader.readU16(), 0x1234);
    EXPECT_EQ(reader.readU32(), 0x12345678u);
    EXPECT_EQ(reader.readBytes(2), QByteArray::fromHex("aabb"));
    EXPECT_TRUE(reader.ok());
    EXPECT_TRUE(reader.atEnd());
}

// Only three bytes are present, so the four-byte read returns zero and puts the reader in its
// failed state.
TEST(ByteReader, ReadingPastTheEndFailsAndStaysFailed) {
    const QByteArray bytes = QByteArray::fromHex("010203");
    ByteReader reader(bytes);
    EXPECT_EQ(reader.readU32(), 0u);
    EXPECT_FALSE(reader.ok());
    // Later reads fail too, even ones that would fit.
    EXPECT_EQ(reader.readU8(), 0);
    // The failed reads did not advance the reader, so the position is still at the start.
    EXPECT_EQ(reader.position(), 0);
}

// -1 is negative and 4 is one past the three bytes. The largest qsizetype checks that a count at
// the type's limit is refused as well.
TEST(ByteReader, RefusesNegativeAndHugeCounts) {
    for (qsizetype count : {qsizetype{-1}, qsizetype{4}, std::numeric_limits<qsizetype>::max()}) {
        const QByteArray bytes("abc");
        ByteReader reader(bytes);
        EXPECT_TRUE(reader.readBytes(count).isEmpty()) << count;
        EXPECT_FALSE(reader.ok()) << count;
    }
}

TEST(ByteWriter, WritesWhatTheReaderReads) {
    ByteWriter writer;
    writer.writeU8(0xFE);
    writer.writeU16(0xBEEF);
    writer.writeU32(0xDEADBEEF);
    writer.writeBytes("xy");
    // Each value appears low byte first: 0xBEEF as "efbe", 0xDEADBEEF as "efbeadde", and "xy" as
    // 78 79.
    EXPECT_EQ(writer.data().toHex(), QByteArray("feefbeefbeadde7879"));
}

} // namespace orendel
