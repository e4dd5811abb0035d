// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CodePage.h"

#include <gtest/gtest.h>

namespace orendel {

TEST(CodePage, Windows1252DecodesAndEncodesItsSpecialRange) {
    const CodePage page(1252);
    EXPECT_TRUE(page.isSingleByte());
    EXPECT_EQ(page.decode("\x80\x93\xE9"), QStringLiteral("\u20ac\u201c\u00e9"));
    EXPECT_EQ(page.encode(QStringLiteral("\u20ac\u00e9")), QByteArray("\x80\xE9"));
    EXPECT_EQ(page.encode(U'\u65e5'), std::nullopt);
}

TEST(CodePage, GbkIsMultiByteAndRoundTrips) {
    const CodePage page(936);
    EXPECT_FALSE(page.isSingleByte());
    const QString text = QStringLiteral("\u76ee\u5f55abc");
    const std::optional<QByteArray> bytes = page.encode(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 7);
    EXPECT_EQ(page.decode(*bytes), text);
}

TEST(CodePage, BrokenMultiByteInputDecodesWhatItCan) {
    const CodePage page(936);
    // A lone lead byte at the end cannot be decoded; the text before it can.
    EXPECT_EQ(page.decode(QByteArray("ab\xC4")), QStringLiteral("ab\ufffd"));
}

TEST(CodePage, UnknownNumberFallsBackToWindows1252) {
    const CodePage page(4711);
    EXPECT_EQ(page.number(), CodePage::Windows1252);
    EXPECT_EQ(page.decode("\x80"), QStringLiteral("\u20ac"));
}

TEST(CodePage, PagesWithCombiningMarksGiveEveryCharacter) {
    // Hebrew alef and Vietnamese a-breve, which iconv holds back until flushed.
    EXPECT_EQ(CodePage(1255).decode("\xE0"), QStringLiteral("\u05d0"));
    EXPECT_EQ(CodePage(1258).decode("\xE3"), QStringLiteral("\u0103"));
    EXPECT_EQ(CodePage(1255).encode(U'\u05d0'), QByteArray("\xE0"));
}

} // namespace orendel
