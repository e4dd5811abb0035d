// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF a diary page is stored as: sizes in half points (the editor's
// 195-twip "10" as \fs20), text in Windows-1252 or \uN, the rich edit form
// of bullets, and pictures as PNG at their displayed size.
#include "editor/RtfWriter.h"
#include "editor/RtfCharFormat.h"
#include "editor/RtfReader.h"

#include "CaseName.h"
#include "FormatAt.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// A page whose default font is RTF's default size, so that text in it needs
// no \fs of its own.
void preparePage(QTextDocument& page) {
    // Checks RtfWriter byte for byte by writing small pages and comparing what comes out.
    // preparePage gives every page a Tahoma 12 default, and bodyOf and writtenBody strip the
    // header line and the final paragraph mark, so most expectations list only the body.
    // Parameterised suites cover font sizes, character escaping and how a picture's shown size is
    // completed. Single tests cover the header, colour and font tables, bullets, alignment and
    // pictures. Some of them read the output back with RtfReader to check that values survive the
    // round trip.
    page.setDefaultFont(QFont(QStringLiteral("Tahoma"), 12));
}

// What the writer puts between the header line and the last paragraph mark.
QByteArray bodyOf(const QByteArray& rtf) {
    // The body starts after the first CRLF, the one that ends the header line ("…{\colortbl;}\r\n"
    // in the header test).
    const qsizetype start = rtf.indexOf("\r\n") + 2;
    // Ends before the last \par, so the closing paragraph mark and anything after it are left out;
    // a sized run then reads as "\fs20 x".
    return rtf.mid(start, rtf.lastIndexOf("\\par") - start);
}

// Writes `text` as one run in `format` on a fresh prepared page and returns just the body.
QByteArray writtenBody(const QString& text, const QTextCharFormat& format = {}) {
    QTextDocument page;
    preparePage(page);
    QTextCursor(&page).insertText(text, format);
    return bodyOf(RtfWriter::write(page));
}

// ---- Sizes ---------------------------------------------------------------

struct SizeCase {
    // Used when `pixels` is 0; given in points, which the writer turns into half points.
    double points;
    int pixels; // used instead of points when not 0
    const char* body;
};

// Lets gtest name each parameter in failure output by the unit that was actually set.
void PrintTo(const SizeCase& testCase, std::ostream* os) {
    if (testCase.pixels > 0)
        *os << testCase.pixels << " px";
    else
        *os << testCase.points << " pt";
}

class RtfWriterSize : public testing::TestWithParam<SizeCase> {};

TEST_P(RtfWriterSize, IsWrittenInRoundedHalfPoints) {
    QTextCharFormat format;
    // Pixel size is set through the property directly, as QTextCharFormat holds pixel and point
    // sizes separately.
    if (GetParam().pixels > 0)
        format.setProperty(QTextFormat::FontPixelSize, GetParam().pixels);
    else
        format.setFontPointSize(GetParam().points);
    EXPECT_EQ(writtenBody(QStringLiteral("x"), format), GetParam().body);
}

// Sizes double to half points and round half up: 9.75 → 19.5 → \fs20, 10.25 → 20.5 → \fs21. 12 pt
// equals the default \fs24, so nothing is written, and 20 px at 0.75 pt per pixel is 15 pt →
// \fs30.
INSTANTIATE_TEST_SUITE_P(Sizes, RtfWriterSize,
                         testing::Values(SizeCase{9.75, 0, "\\fs20 x"}, // the editor's "10"
                                         SizeCase{9, 0, "\\fs18 x"}, SizeCase{10.5, 0, "\\fs21 x"},
                                         SizeCase{10.25, 0, "\\fs21 x"}, SizeCase{12, 0, "x"},
                                         SizeCase{72, 0, "\\fs144 x"}, SizeCase{0, 20, "\\fs30 x"}),
                         CaseName());

TEST(RtfWriterSize, TheEditorsTenReadsBackAsTenPoints) {
    QTextDocument page;
    preparePage(page);
    QTextCharFormat ten;
    // 195 twips at 20 twips per point is 9.75 pt, which is written as \fs20 and so reads back as
    // 10.
    ten.setFontPointSize(195 / 20.0);
    QTextCursor(&page).insertText(QStringLiteral("ten"), ten);

    QTextDocument copy;
    RtfReader::read(RtfWriter::write(page), copy);

    QTextCursor cursor(&copy);
    // charFormat gives the format of the character before the cursor, so position 1 reads the
    // first letter.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 10.0);
}

// ---- Text ----------------------------------------------------------------

struct TextCase {
    // A named text and the exact body it must be written as.
    const char* name;
    QString text;
    const char* body;
};

void PrintTo(const TextCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class RtfWriterText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfWriterText, IsEscaped) {
    EXPECT_EQ(writtenBody(GetParam().text), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, RtfWriterText,
    testing::Values(
        TextCase{"Ascii", QStringLiteral("plain text 123"), "plain text 123"},
        TextCase{"RtfSpecials", QStringLiteral("{a}\\b"), "\\{a\\}\\\\b"},
        TextCase{"Latin1", QStringLiteral("café\u00A0ß"), "caf\\'e9\\'a0\\'df"},
        TextCase{"Windows1252Extras", QStringLiteral("€‚ƒ—"), "\\'80\\'82\\'83\\'97"},
        TextCase{"OutsideWindows1252", QStringLiteral("Ω日"), "\\u937?\\u26085?"},
        TextCase{"Highest16Bit", QStringLiteral("\u7FFF\u8000\uFFFD"), "\\u32767?\\u-32768?\\u-3?"},
        TextCase{"AstralAsSurrogatePair", QStringLiteral("😀"), "\\u-10179?\\u-8704?"},
        TextCase{"UnassignedInWindows1252", QStringLiteral("\u0081"), "\\u129?"},
        TextCase{"Tab", QStringLiteral("a\tb\t7"), "a\\tab b\\tab 7"},
        TextCase{"SoftLineBreak", QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("2"),
                 "a\\line 2"},
        TextCase{"ControlCharactersLeftOut", QStringLiteral("a\u0001\u001Fb"), "ab"}),
    CaseName());

// ---- Header and tables -----------------------------------------------------

TEST(RtfWriter, StartsWithTheWindows1252HeaderAndThePagesFont) {
    QTextDocument page;
    preparePage(page);
    EXPECT_TRUE(RtfWriter::write(page).startsWith(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}"
        "{\\colortbl;}\r\n"));
}

// Colours are numbered in order of first use, with entry 0 left empty: red is 1, blue is 2, the
// second red reuses 1, and a run without colour goes back to \cf0.
TEST(RtfWriter, NumbersColoursInTheOrderTheyAreFirstUsed) {
    QTextDocument page;
    preparePage(page);
    QTextCursor cursor(&page);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 255));
    cursor.insertText(QStringLiteral("r"), red);
    cursor.insertText(QStringLiteral("b"), blue);
    cursor.insertText(QStringLiteral("r"), red);
    cursor.insertText(QStringLiteral("a"), QTextCharFormat());

    const QByteArray rtf = RtfWriter::write(page);

    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"));
    EXPECT_EQ(bodyOf(rtf), "\\cf1 r\\cf2 b\\cf1 r\\cf0 a");
}

TEST(RtfWriter, EscapesFontNamesAndDropsTheirSemicolons) {
    QTextDocument page;
    preparePage(page);
    QTextCursor cursor(&page);
    QTextCharFormat odd;
    odd.setFontFamilies({QStringLiteral("My;{Font}")});
    cursor.insertText(QStringLiteral("a"), odd);
    QTextCharFormat chinese;
    chinese.setFontFamilies({QStringLiteral("微软雅黑")});
    cursor.insertText(QStringLiteral("b"), chinese);

    const QByteArray rtf = RtfWriter::write(page);
    QTextDocument copy;
    RtfReader::read(rtf, copy);

    EXPECT_TRUE(rtf.contains("{\\f1\\fnil\\fcharset0 My\\{Font\\};}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\f2\\fnil\\fcharset0\\u24494?\\u-28817?\\u-26939?\\u-24879?;}"))
        << rtf.toStdString();
    EXPECT_EQ(formatAt(copy, 0).family, QStringLiteral("My{Font}"));
    EXPECT_EQ(formatAt(copy, 1).family, QStringLiteral("微软雅黑"));
}

// ---- Paragraphs ----------------------------------------------------------

TEST(RtfWriter, WritesBulletsAsTheRichEditControlDoes) {
    // The writer adds Symbol as f1 for the bullet glyph \'B7. One \pard with the \pn description
    // and a 360-twip hanging indent opens the list, and each item starts with a \pntext of bullet
    // and tab. An empty block format ends the list, so the writer emits a fresh \pard.
    QTextDocument page;
    preparePage(page);
    QTextCursor cursor(&page);
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("three"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("after"));

    const QByteArray rtf = RtfWriter::write(page);

    EXPECT_TRUE(rtf.contains("{\\f1\\fnil\\fcharset2 Symbol;}"));
    EXPECT_EQ(bodyOf(rtf),
              "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360"
              "{\\pntext\\f1\\'B7\\tab}one\\par\r\n"
              "{\\pntext\\f1\\'B7\\tab}two\\par\r\n"
              "{\\pntext\\f1\\'B7\\tab}three\\par\r\n"
              "\\pard after");
}

// Only a change of alignment writes \pard with an alignment word: "c" keeps the centring of "b",
// and right alignment with AlignAbsolute is written as \qr.
TEST(RtfWriter, WritesAlignmentOnlyWhereItChanges) {
    QTextDocument page;
    preparePage(page);
    QTextCursor cursor(&page);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("b"));
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("c"));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    cursor.insertBlock(right);
    cursor.insertText(QStringLiteral("d"));

    EXPECT_EQ(bodyOf(RtfWriter::write(page)),
              "a\\par\r\n\\pard\\qc b\\par\r\nc\\par\r\n\\pard\\qr d");
}

// ---- Pictures ------------------------------------------------------------

QByteArray writtenPicture(const QVariant& resource, const QTextImageFormat& format) {
    QTextDocument page;
    preparePage(page);
    page.addResource(QTextDocument::ImageResource, QUrl(format.name()), resource);
    QTextCursor cursor(&page);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertImage(format);
    cursor.insertText(QStringLiteral("b"));
    return bodyOf(RtfWriter::write(page));
}

// A side of 0 or less is left unset, so the writer has to work it out from the picture.
QTextImageFormat pictureFormat(double width = 0, double height = 0) {
    QTextImageFormat format;
    format.setName(QStringLiteral("picture"));
    if (width > 0)
        format.setWidth(width);
    if (height > 0)
        format.setHeight(height);
    return format;
}

QImage picture20x10() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    return image;
}

// The picture data of a body that holds one picture, as bytes.
QByteArray pictureData(const QByteArray& body) {
    // The hex starts after the CRLF that ends the \pict control words and runs to the next '}';
    // fromHex skips line breaks and other non-hex characters.
    const qsizetype start = body.indexOf("\r\n") + 2;
    return QByteArray::fromHex(body.mid(start, body.indexOf('}', start) - start));
}

TEST(RtfWriterPicture, IsAPngWithPixelAndShownSizes) {
    const QByteArray body = writtenPicture(picture20x10(), pictureFormat(40, 12));

    // picw and pich are pixels, while the goal sizes are the shown size at 15 twips per unit: 40 ×
    // 15 = 600 and 12 × 15 = 180.
    EXPECT_TRUE(body.startsWith("a{\\pict\\pngblip\\picw20\\pich10\\picwgoal600\\pichgoal180\r\n"))
        << body.toStdString();
    EXPECT_TRUE(body.endsWith("}b"));
    EXPECT_EQ(QImage::fromData(pictureData(body), "PNG"), picture20x10());
}

struct ShownSizeCase {
    double width;
    double height;
    const char* goal;
};

void PrintTo(const ShownSizeCase& testCase, std::ostream* os) {
    *os << "shown " << testCase.width << " x " << testCase.height;
}

class RtfWriterPictureSize : public testing::TestWithParam<ShownSizeCase> {};

// A missing side follows the picture's 2:1 ratio before both sides are turned into twips.
TEST_P(RtfWriterPictureSize, CompletesTheShownSizeFromThePicture) {
    const QByteArray body =
        writtenPicture(picture20x10(), pictureFormat(GetParam().width, GetParam().height));
    EXPECT_TRUE(body.contains(GetParam().goal)) << body.toStdString();
}

// With neither side given, 20×10 gives 300×150. Width 30 gives height 15, so 450×225, and height 5
// gives width 10, so 150×75. With both sides given each is rounded alone: 10.5 × 15 = 157.5 → 158
// and 3.3 × 15 = 49.5 → 50.
INSTANTIATE_TEST_SUITE_P(GivenSides, RtfWriterPictureSize,
                         testing::Values(ShownSizeCase{0, 0, "\\picwgoal300\\pichgoal150\r\n"},
                                         ShownSizeCase{30, 0, "\\picwgoal450\\pichgoal225\r\n"},
                                         ShownSizeCase{0, 5, "\\picwgoal150\\pichgoal75\r\n"},
                                         ShownSizeCase{10.5, 3.3, "\\picwgoal158\\pichgoal50\r\n"}),
                         CaseName());

TEST(RtfWriterPicture, AcceptsPixmapsAndEncodedPictures) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture20x10().save(&buffer, "PNG");

    // A pixmap and bytes already encoded as PNG must both come out as a PNG of the same pixels.
    for (const QVariant& resource : {QVariant(QPixmap::fromImage(picture20x10())), QVariant(png)}) {
        const QByteArray body = writtenPicture(resource, pictureFormat());
        EXPECT_EQ(QImage::fromData(pictureData(body), "PNG"), picture20x10());
    }
}

TEST(RtfWriterPicture, LeavesOutPicturesWithoutPixels) {
    QTextDocument page;
    preparePage(page);
    QTextCursor cursor(&page);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertImage(pictureFormat(10, 10)); // no resource of that name
    cursor.insertText(QStringLiteral("b"));
    // With no resource of that name the picture is left out entirely, not written as an empty
    // \pict.
    EXPECT_EQ(bodyOf(RtfWriter::write(page)), "ab");
}

} // namespace

} // namespace orendel
