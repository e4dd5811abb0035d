// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and hostile pages: unbalanced braces, cut escapes and pictures,
// absurd numbers, very deep nesting and junk. Reading must end with what
// could be read, and what it gives must be a page the writer stores and the
// reader gets back unchanged.
#include "editor/RtfCharFormat.h"
#include "editor/RtfPicture.h"
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"

#include "CaseName.h"
#include "FormatAt.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// The page read from `rtf`, after checking that storing it is stable.
void readStably(const QByteArray& rtf, QTextDocument& page) {
    // The message from this first read is not checked, since damaged input may report damage. What
    // was built must still store, reread with an empty message, and store again as the same bytes.
    RtfReader::read(rtf, page);
    const QByteArray stored = RtfWriter::write(page);
    QTextDocument again;
    EXPECT_EQ(RtfReader::read(stored, again), QString()) << "what the writer stores reads whole";
    EXPECT_EQ(RtfWriter::write(again), stored);
}

QString plainTextOf(const QByteArray& rtf) {
    QTextDocument page;
    readStably(rtf, page);
    return page.toPlainText();
}

// Every picture of the page, with the size it is shown at.
QList<std::pair<QImage, QSizeF>> picturesOf(const QTextDocument& page) {
    QList<std::pair<QImage, QSizeF>> pictures;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            // Pictures live as document image resources under the name in their format.
            const QVariant image = page.resource(QTextDocument::ImageResource, QUrl(format.name()));
            pictures.append({image.value<QImage>(), QSizeF(format.width(), format.height())});
        }
    }
    return pictures;
}

// Encodes `image` as PNG bytes in memory.
QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// ---- Small damaged bodies --------------------------------------------------

struct DamagedCase {
    const char* name;
    QByteArray rtf;
    QString text;
};

// gtest calls this to print a parameter, so failures name the case.
void PrintTo(const DamagedCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class RtfDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(RtfDamaged, ShowsWhatCanBeRead) {
    EXPECT_EQ(plainTextOf(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, RtfDamaged,
    testing::Values(
        DamagedCase{"EndsInsideGroups", "{\\rtf1 a{\\b b{\\i c", QStringLiteral("abc")},
        DamagedCase{"EndsInsideTheFontTable", "{\\rtf1{\\fonttbl{\\f0 Ari", QString()},
        DamagedCase{"ClosesMoreThanItOpens", "{\\rtf1 a}}} b", QStringLiteral("a")},
        DamagedCase{"OnlyClosingBraces", "{\\rtf1 }}}}", QString()},
        DamagedCase{"EndsAfterBackslash", "{\\rtf1 a\\", QStringLiteral("a")},
        DamagedCase{"EndsInsideHexEscape", "{\\rtf1 a\\'4", QStringLiteral("a")},
        DamagedCase{"HexEscapeWithoutDigits", "{\\rtf1 a\\'zz\\'4}b}", QStringLiteral("azz")},
        DamagedCase{"EndsAfterUnicode", "{\\rtf1 a\\u", QStringLiteral("a")},
        DamagedCase{"EndsInsideBinary", "{\\rtf1 a\\bin99999999999 {}}}}", QStringLiteral("a")},
        DamagedCase{"NegativeBinary", "{\\rtf1 a\\bin-5 b}", QStringLiteral("ab")},
        DamagedCase{"HugeUnicode", "{\\rtf1 a\\u99999999999?b\\u-99999?c}", QStringLiteral("abc")},
        DamagedCase{"HugeFallbackCountIsBounded",
                    "{\\rtf1\\uc99999999999\\u937 abcdefghijklmnopqrstuvwxyz}",
                    QStringLiteral("Ωqrstuvwxyz")},
        DamagedCase{
            "HugeColourNumber",
            "{\\rtf1{\\colortbl;\\red999999999999\\green-7\\blue3;}\\cf99999999999 a\\cf1 b}",
            QStringLiteral("ab")},
        DamagedCase{"DestinationOutsideGroupStartIsIgnored", "{\\rtf1 a\\fonttbl b\\pict c}",
                    QStringLiteral("abc")},
        DamagedCase{"StarOutsideGroupStartIsIgnored", "{\\rtf1 a\\*\\foo b}", QStringLiteral("ab")},
        DamagedCase{"NulBytes", QByteArray("{\\rtf1 a\0b\0}", 12), QStringLiteral("ab")},
        DamagedCase{"PlainBinaryJunk", QByteArray("\0\1\2\x80\xff{\\rtf1", 11),
                    QStringLiteral("€ÿ{\\rtf1")}),
    CaseName());

// \fs counts half points. A huge value is capped at 3276, while negative and zero values fall back
// to the default 24. "big" is at 0, "default" at 3 and "zero" at 10.
TEST(RtfDamaged, ClampsAbsurdSizes) {
    QTextDocument page;
    readStably("{\\rtf1\\fs99999999999999999999 big\\fs-4 default\\fs0 zero}", page);
    EXPECT_EQ(formatAt(page, 0).halfPoints, 3276);
    EXPECT_EQ(formatAt(page, 3).halfPoints, 24);
    EXPECT_EQ(formatAt(page, 10).halfPoints, 24);
}

// ---- Pictures ----------------------------------------------------------------

TEST(RtfDamagedPicture, CutDataShowsAPlaceholderOfTheGivenSize) {
    // Only the first half of the hex data is given, and the picture group is never closed.
    const QByteArray png = pngOf(QImage(30, 30, QImage::Format_RGB32)).toHex();
    QTextDocument page;
    readStably("{\\rtf1{\\pict\\pngblip\\picwgoal150\\pichgoal300 " + png.left(png.size() / 2),
               page);
    const auto pictures = picturesOf(page);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].first.size(), QSize(1, 1));
    // 150 and 300 twips at 15 twips per pixel give a shown size of 10 x 20.
    EXPECT_EQ(pictures[0].second, QSizeF(10, 20));
}

TEST(RtfDamagedPicture, AbsurdSizesAreBounded) {
    QTextDocument page;
    readStably(
        "{\\rtf1{\\pict\\wmetafile8\\picwgoal2147483647\\pichgoal99999999999 01}"
        "{\\pict\\wmetafile8\\picwgoal-15\\pichgoal150 01}"
        "{\\pict\\wmetafile8\\picwgoal150\\pichgoal150\\picscalex2147483647\\picscaley-9 01}}",
        page);
    const auto pictures = picturesOf(page);
    // The huge goal and the huge scale are each capped at MaxDisplaySide. The negative y scale
    // leaves the height at its goal, 150 / 15 = 10.
    ASSERT_EQ(pictures.size(), 2); // the picture of negative width is dropped
    EXPECT_EQ(pictures[0].second, QSizeF(RtfPicture::MaxDisplaySide, RtfPicture::MaxDisplaySide));
    EXPECT_EQ(pictures[1].second, QSizeF(RtfPicture::MaxDisplaySide, 10));
}

// One picture has 4800 x 4800 = 23,040,000 pixels. Two give 46,080,000, below 2^26 = 67,108,864,
// and three give 69,120,000, above it.
TEST(RtfDamagedPicture, DecodedPixelsAreBoundedPerPage) {
    // A page this small may decode 2^26 pixels: two of these pictures fit,
    // the third would go beyond and shows as a placeholder of its size.
    QImage big(4800, 4800, QImage::Format_Grayscale8);
    big.fill(200);
    // No goal size is given, so the shown size is the pixel size.
    const QByteArray picture = "{\\pict\\pngblip " + pngOf(big).toHex() + "}";
    QTextDocument page;
    RtfReader::read("{\\rtf1" + picture + picture + picture + "}", page);
    const auto pictures = picturesOf(page);
    ASSERT_EQ(pictures.size(), 3);
    EXPECT_EQ(pictures[0].first.size(), QSize(4800, 4800));
    EXPECT_EQ(pictures[1].first.size(), QSize(4800, 4800));
    EXPECT_EQ(pictures[2].first.size(), QSize(1, 1));
    EXPECT_EQ(pictures[2].second, QSizeF(4800, 4800));
}

TEST(RtfDamagedPicture, BrokenBitmapsArePlaceholders) {
    const char* const bitmaps[] = {
        "",         // no data
        "28000000", // header cut short
        "28000000ffffff7fffffff7f01001800000000000000000000000000000000000000000000", // huge
        "0c000000040004000100080000", // table missing
    };
    // Each broken bitmap becomes a 1 x 1 placeholder shown at the \picw and \pich size of 4 x 4.
    for (const char* bitmap : bitmaps) {
        QTextDocument page;
        readStably(QByteArray("{\\rtf1{\\pict\\dibitmap0\\picw4\\pich4 ") + bitmap + "}}", page);
        const auto pictures = picturesOf(page);
        ASSERT_EQ(pictures.size(), 1) << bitmap;
        EXPECT_EQ(pictures[0].first.size(), QSize(1, 1)) << bitmap;
        EXPECT_EQ(pictures[0].second, QSizeF(4, 4)) << bitmap;
    }
}

// ---- Depth and size ----------------------------------------------------------

TEST(RtfDeep, NestingBeyondTheBoundIsReadFlat) {
    constexpr int depth = 100000;
    // Bold is set inside 100000 nested groups. Once the groups close, "after" and the space before
    // it are no longer bold.
    const QByteArray rtf =
        "{\\rtf1 " + QByteArray(depth, '{') + "\\b deep" + QByteArray(depth, '}') + " after}";
    QTextDocument page;
    readStably(rtf, page);
    EXPECT_EQ(page.toPlainText(), QStringLiteral("deep after"));
    EXPECT_TRUE(formatAt(page, 0).bold);
    EXPECT_FALSE(formatAt(page, 5).bold);
}

TEST(RtfDeep, NestedDestinationsAreSkipped) {
    // All 20000 nested starred groups are skipped along with their contents, so only "a" and "b"
    // remain.
    QByteArray rtf = "{\\rtf1 a";
    for (int i = 0; i < 20000; ++i)
        rtf += "{\\*\\x hidden";
    rtf += QByteArray(20000, '}') + "b}";
    EXPECT_EQ(plainTextOf(rtf), QStringLiteral("ab"));
}

TEST(RtfDeep, ManyParagraphsAndRunsAreRead) {
    // Colour 0 is the default and colour 1 is red. The paragraphs alternate \cf0 and \cf1, so the
    // last one (i = 19999, odd) is red.
    QByteArray rtf = "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}";
    for (int i = 0; i < 20000; ++i)
        rtf += "\\cf" + QByteArray::number(i % 2) + " w" + QByteArray::number(i) + "\\par ";
    rtf += "}";
    QTextDocument page;
    readStably(rtf, page);
    // 20000 \par give 20000 blocks, so the final \par opens no extra empty paragraph.
    EXPECT_EQ(page.blockCount(), 20000);
    EXPECT_EQ(page.lastBlock().text(), QStringLiteral("w19999"));
    EXPECT_EQ(formatAt(page, page.lastBlock().position()).colour, qRgb(255, 0, 0));
}

// Random bytes behind an RTF header, and random sequences of RTF's own
// tokens, give pages that store stably.
TEST(RtfJunk, RandomBytes) {
    // Fixed seeds give the same input on every run.
    QRandomGenerator random(20240301);
    for (int round = 0; round < 4; ++round) {
        // 256 KiB of random bytes per round.
        QByteArray junk(256 * 1024, Qt::Uninitialized);
        for (char& byte : junk)
            byte = static_cast<char>(random.bounded(256));
        QTextDocument page;
        readStably("{\\rtf1 " + junk, page);
    }
}

TEST(RtfJunk, RandomTokens) {
    const QByteArray tokens[] = {"{",
                                 "}",
                                 "{\\*",
                                 "\\b",
                                 "\\i0",
                                 "\\ul",
                                 "\\f1",
                                 "\\fs30",
                                 "\\cf2",
                                 "\\qc",
                                 "\\pard",
                                 "\\plain",
                                 "\\par",
                                 "\\line",
                                 "\\tab",
                                 "\\cell",
                                 "\\row",
                                 "\\'e9",
                                 "\\'82",
                                 "\\u-5?",
                                 "\\uc2",
                                 "\\u937",
                                 "\\bin3 ",
                                 "\\pict",
                                 "\\pngblip",
                                 "\\dibitmap0",
                                 "\\picwgoal300",
                                 "\\pichgoal100",
                                 "89504e47",
                                 "0d0a1a0a",
                                 "\\fonttbl",
                                 "{\\f1\\fcharset128 M;}",
                                 "\\colortbl",
                                 "\\red9;",
                                 "\\pn",
                                 "\\pntext",
                                 "\\object",
                                 "\\result",
                                 "\\field",
                                 "\\fldrslt",
                                 "\\ansicpg932",
                                 "text ",
                                 "\\~",
                                 "\\\\",
                                 "\\{",
                                 " "};
    QRandomGenerator random(7);
    for (int round = 0; round < 50; ++round) {
        QByteArray rtf = "{\\rtf1";
        for (int i = 0; i < 4000; ++i)
            rtf += tokens[random.bounded(static_cast<int>(std::size(tokens)))];
        QTextDocument page;
        readStably(rtf, page);
    }
}

} // namespace

TEST(RtfDamage, PagesThatWouldLoseWordsWhenSavedAreToldApart) {
    // The first 34 bytes of `good` are the header and font table, so the "cut after the header"
    // case has none of the page's text.
    const QByteArray good = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 First.\\par Second.\\par}";
    const struct {
        const char* name;
        QByteArray rtf;
        bool damaged;
    } cases[] = {
        {"whole page", good, false},
        {"line break and a zero byte after the end", good + "\r\n" + QByteArray(1, '\0'), false},
        {"plain text", "no braces at all {", false},
        {"cut after the header", good.left(34), true},
        {"cut inside a hex escape", "{\\rtf1 caf\\'e", true},
        {"early closing brace", "{\\rtf1 First.} Second.\\par}", true},
        {"zero-filled tail", good + QByteArray(64, '\0'), true},
        {"metafile picture", "{\\rtf1 {\\pict\\wmetafile8\\picwgoal720\\pichgoal720 0100}}", true},
        {"picture data that is no image",
         "{\\rtf1 {\\pict\\pngblip\\picwgoal720\\pichgoal720 00ff}}", true},
    };
    for (const auto& c : cases) {
        QTextDocument page;
        // read returns an empty message for an undamaged page and a non-empty one when words or
        // pictures would be lost on saving.
        EXPECT_EQ(!RtfReader::read(c.rtf, page).isEmpty(), c.damaged) << c.name;
    }
}

} // namespace orendel
