// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Scramble.h"

#include <gtest/gtest.h>

namespace orendel {

TEST(Scramble, KnownBytes) {
    struct Case {
        QByteArray plain;
        QByteArray scrambled;
    };
    // The unscramble rule rotates each byte right by one and then xors 9. For example 0x12 becomes
    // 0x09 and then 0x00, and 0xED becomes 0xF6 and then 0xFF. Scrambling is the reverse: xor 9,
    // then rotate left.
    const Case cases[] = {
        {QByteArray(1, '\x00'), QByteArray("\x12")},
        {QByteArray("\xFF"), QByteArray("\xED")},
        {QByteArray("abc"), QByteArray("\xD0\xD6\xD4")},
    };
    for (const Case& c : cases) {
        QByteArray bytes = c.plain;
        scrambleBuffer(bytes);
        EXPECT_EQ(bytes.toHex(), c.scrambled.toHex());
        unscrambleBuffer(bytes);
        EXPECT_EQ(bytes, c.plain);
    }
}

TEST(Scramble, EveryByteValueRoundTripsAndIsABijection) {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    QByteArray bytes = all;
    scrambleBuffer(bytes);
    // Sorting both buffers shows that the 256 scrambled bytes are all byte values once each, so no
    // two inputs collide.
    QByteArray sorted = bytes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.toHex(), [&] {
        QByteArray s = all;
        std::sort(s.begin(), s.end());
        return s.toHex();
    }());
    unscrambleBuffer(bytes);
    EXPECT_EQ(bytes, all);
}

// Long buffers are unscrambled many bytes at a time, then the rest one by
// one: every length up to a few blocks must give each byte's own rule.
TEST(Scramble, UnscramblingFollowsTheByteRuleAtEveryLength) {
    for (int length = 0; length < 100; ++length) {
        QByteArray bytes(length, Qt::Uninitialized);
        QByteArray expected(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i) {
            // i * 37 + length wraps to 8 bits, so the bytes differ with both position and length.
            const auto byte = static_cast<quint8>(i * 37 + length);
            bytes[i] = static_cast<char>(byte);
            // The int shift (byte << 7) sets bits above the low eight; the cast to char drops
            // them, leaving a one-bit right rotation followed by xor 9.
            expected[i] = static_cast<char>(((byte >> 1) | (byte << 7)) ^ 9);
        }
        unscrambleBuffer(bytes);
        EXPECT_EQ(bytes.toHex(), expected.toHex()) << length << " bytes";
    }
}

// A zero-length buffer must come back unchanged, and still empty.
TEST(Scramble, EmptyBufferStaysEmpty) {
    QByteArray bytes;
    scrambleBuffer(bytes);
    EXPECT_TRUE(bytes.isEmpty());
}

} // namespace orendel
