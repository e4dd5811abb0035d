// SPDX-License-Identifier: GPL-3.0-or-later
// Diary pages through the RTF writer and reader: every format the editor
// holds survives a round trip through bytes, and the RTF of other programs
// gives the text and formats that they show.
#include "CaseName.h"
#include "TempDir.h"
#include "editor/RtfCharFormat.h"
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace orendel {

namespace {

// ---- A page described in words, for comparing pages and fixtures -------

QString describeFormat(const RtfCharFormat& format) {
    // Runs print as family, then size in half points, then flags, so a 9-point Arial bold run
    // reads "Arial 18 b". Read RTF with no \fs shows 24 in the expected pages, and text bodies
    // show 18 from the Tahoma 9 default.
    QString text = format.family + u' ' + QString::number(format.halfPoints);
    if (format.bold)
        text += QStringLiteral(" b");
    if (format.italic)
        text += QStringLiteral(" i");
    if (format.underline)
        text += QStringLiteral(" u");
    // An absent colour means automatic and prints nothing, so automatic and explicit black stay
    // apart. The mask drops alpha and the field pads to six hex digits: qRgb(255, 0, 0) prints
    // "#ff0000", and black prints "#000000" rather than "#0".
    if (format.colour)
        text += QStringLiteral(" #%1").arg(*format.colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return text;
}

// Tabs and QChar::LineSeparator, the line break inside a paragraph, become visible tags. Each
// expected paragraph then fits on one line of a raw string, and whitespace differences show in
// failure output.
QString visible(QString text) {
    return text.replace(u'\t', QStringLiteral("<tab>"))
        .replace(QChar::LineSeparator, QStringLiteral("<br>"));
}

// Centre is checked before right and justify, so it wins when several bits are set. Left and unset
// alignment both give an empty prefix, so they compare equal.
QString describeAlignment(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center: ");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right: ");
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("justify: ");
    return {};
}

// Looks the pixels up by the format's resource name. The shown size is the format's width and
// height only when ImageWidth is set, else the natural size, and the colour is the top-left pixel
// without alpha. The "scaled" round-trip picture, 20x10 shown at 40x12, reads "[image 20x10
// #c81e28 shown 40x12]".
QString describeImage(const QTextDocument& document, const QTextImageFormat& format) {
    const QImage image =
        document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    const bool sized = format.hasProperty(QTextFormat::ImageWidth);
    return QStringLiteral("[image %1x%2 #%3 shown %4x%5]")
        .arg(image.width())
        .arg(image.height())
        .arg(image.pixel(0, 0) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(sized ? format.width() : image.width())
        .arg(sized ? format.height() : image.height());
}

// One line per paragraph: alignment, "* " for a bullet, then each run of
// equally formatted text as "text"{format}, pictures as [image ...].
QString describeBlock(const QTextDocument& document, const QTextBlock& block) {
    QString line = describeAlignment(block.blockFormat().alignment());
    if (block.textList())
        line += QStringLiteral("* ");
    // A length of 1 is only the paragraph separator, so the paragraph is empty. Its block char
    // format is still described, which is how EmptyLinesKeepTheirSize sees the size an empty line
    // keeps.
    if (block.length() == 1) {
        const RtfCharFormat empty =
            RtfCharFormat::resolve(block.charFormat(), document.defaultFont());
        return line + QStringLiteral("(empty %1)").arg(describeFormat(empty));
    }
    // Adjacent fragments whose resolved RtfCharFormat is equal join into one run, so differences
    // that RtfCharFormat does not carry are invisible. In ColourTable, "\cf0 a" and "\cf9 z" both
    // resolve to automatic and print as "az".
    QString runText;
    std::optional<RtfCharFormat> runFormat;
    // Flushes the pending run, if there is one, and clears it. It is called on a format change,
    // before a picture, and once after the loop.
    const auto endRun = [&] {
        if (runFormat)
            line +=
                u'"' + visible(runText) + QStringLiteral("\"{%1}").arg(describeFormat(*runFormat));
        runText.clear();
        runFormat.reset();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // A picture fragment holds one object replacement character per picture, so equal adjacent
        // pictures, as in SamePictureTwice, form one fragment of length 2 and print twice. The
        // current run is closed first so the text on either side stays in order around the
        // picture.
        if (fragment.charFormat().isImageFormat()) {
            endRun();
            for (int i = 0; i < fragment.length(); ++i)
                line += describeImage(document, fragment.charFormat().toImageFormat());
            continue;
        }
        const RtfCharFormat format =
            RtfCharFormat::resolve(fragment.charFormat(), document.defaultFont());
        // An empty optional never equals a format, so the first fragment starts a run without
        // printing anything.
        if (runFormat != format)
            endRun();
        runFormat = format;
        runText += fragment.text();
    }
    endRun();
    return line;
}

// Lines join with '\n' and no trailing newline, matching the raw-string expectations. Returning
// std::string lets gtest print both sides on failure.
std::string describe(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(describeBlock(document, block));
    return lines.join(u'\n').toStdString();
}

// The pixels of every picture, in page order.
QList<QImage> picturesOf(const QTextDocument& document) {
    // Each picture is converted to ARGB32 so that list equality does not fail on storage format
    // alone, while alpha, as in the "alpha" test picture, still counts.
    QList<QImage> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QVariant image = document.resource(QTextDocument::ImageResource,
                                                     QUrl(format.toImageFormat().name()));
            // Repeated once per character, as in describeImage, so two equal adjacent pictures
            // give two entries.
            for (int i = 0; i < it.fragment().length(); ++i)
                pictures.append(image.value<QImage>().convertToFormat(QImage::Format_ARGB32));
        }
    }
    return pictures;
}

// ---- Building pages ----------------------------------------------------

// A page as the editor starts it: Tahoma 9.
void preparePage(QTextDocument& page) {
    // Page and copy both get this default, so a fragment with no font of its own resolves to
    // Tahoma 9 on each side. Text bodies in the read cases show it as "Tahoma 18".
    page.setDefaultFont(QFont(QStringLiteral("Tahoma"), 9));
}

// Sets the family list and the point size. FontSizes passes 10.5 as well as whole sizes.
QTextCharFormat face(const QString& family, double points) {
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

// Each helper sets a single property, so BoldItalicUnderline can merge them into one format
// without one clearing another.
QTextCharFormat bold() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat italic() {
    QTextCharFormat format;
    format.setFontItalic(true);
    return format;
}

QTextCharFormat underlined() {
    QTextCharFormat format;
    format.setFontUnderline(true);
    return format;
}

// qRgb values are opaque, so the foreground is a solid colour.
QTextCharFormat coloured(QRgb colour) {
    QTextCharFormat format;
    format.setForeground(QColor(colour));
    return format;
}

// Merging changes only alignment, so list membership set by createList survives, as "centred
// bread" needs. It applies to the cursor's current block, which is the paragraph just written.
void setAlignment(QTextCursor& cursor, Qt::Alignment alignment) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

// The left half is opaque red-ish and the top of the right half is half-transparent green. width -
// width / 2 covers odd widths, so at width 5 the left fill takes 2 columns and the right fill 3.
// In ARGB32 the bottom-right quarter stays transparent, which tests alpha in the round trip.
QImage testPicture(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, QColor(200, 30, 40));
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(20, 160, 60, 128));
    return image;
}

// Registers the image as a document resource under name, then inserts one image character that
// refers to it. When shown is given, width and height go into the format and describeImage reports
// them as the shown size. Reusing a name replaces the resource.
void insertPicture(QTextCursor& cursor, const QImage& image, const QString& name,
                   std::optional<QSizeF> shown = std::nullopt) {
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    if (shown) {
        format.setWidth(shown->width());
        format.setHeight(shown->height());
    }
    cursor.insertImage(format);
}

// ---- Round trips -------------------------------------------------------

struct RoundTripCase {
    // The case name, printed by PrintTo and used for the test instance.
    const char* name;
    // Fills an empty, prepared page through a cursor at its start.
    std::function<void(QTextCursor&)> build;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const RoundTripCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

// Each case builds one kind of content the editor holds, from an empty page to pictures.
const RoundTripCase RoundTripCases[] = {
    {"Empty", [](QTextCursor&) {}},
    {"PlainParagraphs",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("First paragraph."));
         // Two block breaks in a row leave an empty second paragraph between the two texts.
         c.insertBlock();
         c.insertBlock();
         c.insertText(QStringLiteral("Third, after an empty one."));
     }},
    {"EmptyLastParagraph",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("Text"));
         // The trailing break leaves an empty last paragraph, which the round trip must neither
         // drop nor double.
         c.insertBlock();
     }},
    {"FontFaces",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("Arial "), face(QStringLiteral("Arial"), 9));
         c.insertText(QStringLiteral("Courier New "), face(QStringLiteral("Courier New"), 9));
         // Tahoma 9 matches the page default, so this run prints the same as unformatted text.
         c.insertText(QStringLiteral("Tahoma"), face(QStringLiteral("Tahoma"), 9));
     }},
    {"FontSizes",
     [](QTextCursor& c) {
         // Sizes run from small to large, including the half-point size 10.5.
         for (const double points : {8.0, 10.5, 12.0, 30.0, 72.0})
             c.insertText(QStringLiteral("size "), face(QStringLiteral("Tahoma"), points));
     }},
    {"BoldItalicUnderline",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("bold "), bold());
         c.insertText(QStringLiteral("italic "), italic());
         c.insertText(QStringLiteral("underlined "), underlined());
         QTextCharFormat all = bold();
         all.merge(italic());
         all.merge(underlined());
         c.insertText(QStringLiteral("all three "), all);
         // An empty format passed to insertText replaces the current one, so "none" carries no
         // bold, italic or underline.
         c.insertText(QStringLiteral("none"), QTextCharFormat());
     }},
    {"TextColours",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("red "), coloured(qRgb(255, 0, 0)));
         // Automatic sits between explicit colours, and explicit black differs from automatic in
         // describeFormat. Red is used twice.
         c.insertText(QStringLiteral("automatic "), QTextCharFormat());
         c.insertText(QStringLiteral("black "), coloured(qRgb(0, 0, 0)));
         c.insertText(QStringLiteral("blue "), coloured(qRgb(10, 20, 230)));
         c.insertText(QStringLiteral("red again"), coloured(qRgb(255, 0, 0)));
     }},
    {"Alignments",
     [](QTextCursor& c) {
         // This gives five paragraphs. The page already has a block, so only the later alignments
         // insert one first.
         const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                             Qt::AlignJustify, Qt::AlignHCenter};
         for (const Qt::Alignment alignment : alignments) {
             if (alignment != Qt::AlignLeft)
                 c.insertBlock();
             c.insertText(QStringLiteral("aligned"));
             setAlignment(c, alignment);
         }
     }},
    {"Bullets",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("Shopping"));
         c.insertBlock();
         // createList makes the current block the first item. The next insertBlock copies the
         // block format, so "centred bread" is a bullet too.
         c.createList(QTextListFormat::ListDisc);
         c.insertText(QStringLiteral("milk"));
         c.insertBlock();
         c.insertText(QStringLiteral("centred bread"));
         setAlignment(c, Qt::AlignHCenter);
         // Passing an empty block format leaves the list, so "between" is a plain paragraph and
         // the next createList starts a second list.
         c.insertBlock(QTextBlockFormat());
         c.insertText(QStringLiteral("between"));
         c.insertBlock(QTextBlockFormat());
         c.createList(QTextListFormat::ListDisc);
         c.insertText(QStringLiteral("second list"));
     }},
    {"LineBreaksAndTabs",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("one") + QChar::LineSeparator + QStringLiteral("two\tcolumn"));
         // A tab is followed by a digit. In RTF, a digit straight after \tab would be read as its
         // parameter unless the control word is delimited.
         c.insertText(QString(QChar::LineSeparator) + QStringLiteral("\t7 starts with a digit"));
     }},
    {"EscapedAndForeignText",
     [](QTextCursor& c) {
         // Braces and backslash are RTF syntax and have to be escaped.
         c.insertText(QStringLiteral("braces {x} and back\\slash; "));
         // Text beyond Latin-1: an emoji outside the Basic Multilingual Plane (a surrogate pair in
         // QString), right-to-left script, and a no-break space.
         c.insertText(QStringLiteral("café € ß Ω Привет 日本語 😀 שלום \u00A0 end"));
     }},
    {"EmptyLinesKeepTheirSize",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("big"), face(QStringLiteral("Arial"), 20));
         c.insertBlock();
         // The middle empty paragraph keeps Arial 20 from the cursor's char format. The third gets
         // Arial 8 as its block char format before any text.
         c.insertBlock(QTextBlockFormat(), face(QStringLiteral("Arial"), 8));
         c.insertText(QStringLiteral("small"), face(QStringLiteral("Arial"), 8));
     }},
    {"Pictures",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("before "));
         // Pictures at natural size, scaled, and with alpha, set between plain and bold text, plus
         // one alone in its own paragraph.
         insertPicture(c, testPicture(16, 8), QStringLiteral("natural"));
         c.insertText(QStringLiteral(" between "), bold());
         insertPicture(c, testPicture(20, 10), QStringLiteral("scaled"), QSizeF(40, 12));
         insertPicture(c, testPicture(5, 7, QImage::Format_ARGB32), QStringLiteral("alpha"));
         c.insertBlock();
         insertPicture(c, testPicture(3, 3), QStringLiteral("alone"));
     }},
    {"SamePictureTwice",
     [](QTextCursor& c) {
         insertPicture(c, testPicture(4, 4), QStringLiteral("twice"), QSizeF(8, 8));
         // The same name and format twice in a row, so the two pictures share one resource and one
         // fragment.
         insertPicture(c, testPicture(4, 4), QStringLiteral("twice"), QSizeF(8, 8));
     }},
};

class RtfRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Builds the page, writes it, and reads it into a fresh page. It then requires an equal
// description, equal pixels, and identical bytes when the copy is written again.
TEST_P(RtfRoundTrip, GivesAnEqualPageAndTheSameBytesAgain) {
    QTextDocument page;
    preparePage(page);
    QTextCursor cursor(&page);
    GetParam().build(cursor);

    const QByteArray rtf = RtfWriter::write(page);
    QTextDocument copy;
    // The copy needs the same default font, or unformatted runs would resolve differently.
    preparePage(copy);
    RtfReader::read(rtf, copy);

    // The written RTF is attached so a failing case shows what the writer produced.
    EXPECT_EQ(describe(copy), describe(page)) << rtf.toStdString();
    // Compares every pixel, where describe() looks only at one corner pixel.
    EXPECT_EQ(picturesOf(copy), picturesOf(page));
    // Writing the copy must reproduce the first output byte for byte, so nothing the writer emits
    // is lost or changed by the reader.
    EXPECT_EQ(RtfWriter::write(copy), rtf);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, RtfRoundTrip, testing::ValuesIn(RoundTripCases), CaseName());

// ---- Reading RTF: each case is a small body and the page it must give --

struct ReadCase {
    const char* name;
    // The raw body bytes. Only a body with the RTF header at its very start is read as RTF;
    // anything else is text.
    QByteArray rtf;
    const char* page; // as describe() puts it
};

void PrintTo(const ReadCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

const ReadCase ReadCases[] = {
    // Bodies that are not RTF are text, in UTF-8 or else Windows-1252.
    {"PlainText", "First line\r\nsecond\tline\nthird\r", R"("First line"{Tahoma 18}
"second<tab>line"{Tahoma 18}
"third"{Tahoma 18})"},
    {"PlainTextInWindows1252", "caf\xe9 \x80", R"("café €"{Tahoma 18})"},
    {"PlainTextInUtf8", "caf\xc3\xa9", R"("café"{Tahoma 18})"},
    {"RtfNotAtTheStartIsText", " {\\rtf1 x}", R"(" {\rtf1 x}"{Tahoma 18})"},
    {"EmptyRtf", "{\\rtf1}", "(empty Tahoma 24)"},
    // Groups keep their formats; \plain and \pard start afresh.
    {"NestedGroupsRestoreTheirFormat", "{\\rtf1 a{\\b b{\\i\\ul c}d}e}",
     R"("a"{Tahoma 24}"b"{Tahoma 24 b}"c"{Tahoma 24 b i u}"d"{Tahoma 24 b}"e"{Tahoma 24})"},
    {"PlainResetsCharacters",
     "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times;}}\\f1\\fs40\\b\\i\\ul bold {\\plain plain} again}",
     R"("bold "{Times 40 b i u}"plain"{Arial 24}" again"{Times 40 b i u})"},
    {"ToggleParameters", "{\\rtf1\\b a\\b0 b\\i1 c\\i0\\ul d\\ul0 e\\uldb f\\ulnone g}",
     R"("a"{Tahoma 24 b}"b"{Tahoma 24}"c"{Tahoma 24 i}"d"{Tahoma 24 u}"e"{Tahoma 24}"f"{Tahoma 24 u}"g"{Tahoma 24})"},
    {"ParagraphFormatLastsUntilPard", "{\\rtf1\\qc a\\par b\\par\\pard c\\par\\qr d}",
     R"(center: "a"{Tahoma 24}
center: "b"{Tahoma 24}
"c"{Tahoma 24}
right: "d"{Tahoma 24})"},
    {"ColourTable",
     "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}\\cf1 r\\cf2 k\\cf0 a\\cf9 "
     "z}",
     R"("r"{Tahoma 24 #ff0000}"k"{Tahoma 24 #000000}"az"{Tahoma 24})"},
    {"FontNamesLoseControlCharacters", "{\\rtf1{\\fonttbl{\\f0 \\tab\x01 Ar\x02ial ;}}x}",
     R"("x"{Arial 24})"},
    {"UnknownFontIsTheDefaultOne", "{\\rtf1\\deff1{\\fonttbl{\\f1 Arial;}}\\f7 x}",
     R"("x"{Arial 24})"},
    // Destinations.
    {"StarredDestinationsAreSkipped", "{\\rtf1 a{\\*\\unknown hidden}b{\\*\\bkmkstart x}c}",
     R"("abc"{Tahoma 24})"},
    {"UnknownPlainGroupsAreText", "{\\rtf1 a{\\unknownword shown}b}", R"("ashownb"{Tahoma 24})"},
    {"SkippedTables",
     "{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s1 heading;}}"
     "{\\header head}{\\footer foot}x{\\footnote note}}",
     R"("x"{Tahoma 24})"},
    {"FieldsShowTheirResult",
     "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt {\\ul link}}} and "
     "{\\field{\\fldinst PAGE}{\\fldrslt 3}}}",
     R"("see "{Tahoma 24}"link"{Tahoma 24 u}" and 3"{Tahoma 24})"},
    {"BinaryDataIsSkipped", "{\\rtf1 a\\bin3 {}}{\\*\\blob\\bin4 }}}}}b\\bin99}",
     R"("ab"{Tahoma 24})"},
    {"UprShowsItsUnicodePart", "{\\rtf1{\\upr{ansi}{\\*\\ud{unicode \\u937?}}}}",
     R"("unicode Ω"{Tahoma 24})"},
    // Special characters.
    {"SpecialCharacters",
     "{\\rtf1 a\\tab b\\line c\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote"
     "\\~\\_\\-\\{\\}\\\\}",
     "\"a<tab>b<br>c\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0\u2011\u00ad{}\\\"{Tahoma 24}"},
    {"EscapedLineEndIsAParagraph", "{\\rtf1 a\\\r\nb}", "\"a\"{Tahoma 24}\n\"b\"{Tahoma 24}"},
    {"ControlCharactersAreDropped", "{\\rtf1 a\x01\x1f\\'00\\u0?b\\u8233?c\\u65532?d}",
     R"("abcd"{Tahoma 24})"},
    // Unicode and its fallback text.
    {"UnicodeFallbacks",
     "{\\rtf1 \\u1055?\\uc2\\u1088??\\uc0\\u1080 "
     "\\uc1\\u1074\\'3f{\\uc3\\u1077}ab\\u-10179?\\u-8704?}",
     R"("Привеab😀"{Tahoma 24})"},
    {"FallbackCountsControlWords", "{\\rtf1\\uc2\\u937\\b x y}", R"("Ω y"{Tahoma 24})"},
    {"UnicodeRunsAcrossLineEndsAndEscapes",
     "{\\rtf1 \\u963?\\u964?\r\n\\u965\r\n?x\\u966\\'3fy\\u967}", R"("στυxφyχ"{Tahoma 24})"},
    {"SpacesBetweenWordsOfEscapes",
     "{\\rtf1{\\fonttbl{\\f0 \\u945? \\u946?;}}\\f0 \\u945?\\u946? \\u947? \\par "
     "\\u948? ,\\u949? \\u950 ? \\u-24000?}",
     "\"\u03b1\u03b2 \u03b3 \"{\u03b1 \u03b2 24}\n\"\u03b4 ,\u03b5 \u03b6 \ua240\"{\u03b1 \u03b2 "
     "24}"},
    {"FallbackShorterThanUcSkipsTheNextEscape", "{\\rtf1\\uc2\\u937?\\u937??z}",
     R"("Ω??z"{Tahoma 24})"},
    {"WordsStartingWithUEndAUnicodeRun", "{\\rtf1 \\u937?\\ul x\\u937?\\uc0\\u937 y}",
     R"("Ω"{Tahoma 24}"xΩΩy"{Tahoma 24 u})"},
    {"TextBytesAndEscapesInOneRun",
     "{\\rtf1{\\fonttbl{\\f0\\fcharset161 G;}}\\f0 "
     "a\\'e1b\\u937?c\r\nd\\'e1\\u-10179?\\u-8704?e\\'zz}",
     R"("aαbΩcdα😀ezz"{G 24})"},
    {"ShortAndLongUnicodeEscapes", "{\\rtf1 a\\u70000?b\\u00065?c\\u1234567?d\\u937?}",
     "\"a\U00011170bAcd\u03a9\"{Tahoma 24}"},
    {"UnicodeOutOfRangeWritesNoCellTab", "{\\rtf1 a\\cell\\u99999999?\\row b}",
     R"("a"{Tahoma 24}
"b"{Tahoma 24})"},
    // Code pages.
    {"AnsiCodePage", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", R"("При"{Tahoma 24})"},
    {"UnknownCodePageIsWindows1252", "{\\rtf1\\ansi\\ansicpg12345 \\'e9\\'80}",
     R"("é€"{Tahoma 24})"},
    {"DoubleByteWithPlainTrailByte",
     "{\\rtf1{\\fonttbl{\\f0\\fcharset128 Mincho;}}\\'83A\\'93\\'fa x}", R"("ア日 x"{Mincho 24})"},
    {"CodePageOfFontOverridesCharset",
     "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1251 A;}{\\f1\\cpg1253\\fcharset0 B;}}\\'cf\\f1\\'e1}",
     R"("П"{A 24}"α"{B 24})"},
    // Bullets in their several dialects.
    {"RichEditBullets",
     "{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'B7}}a\\par"
     "{\\pntext\\'b7\\tab}b\\par\\pard c}",
     R"(* "a"{Tahoma 24}
* "b"{Tahoma 24}
"c"{Tahoma 24})"},
    {"WordListsAreBullets",
     "{\\rtf1\\pard\\ls1{\\listtext\\'b7\\tab}a\\par\\pard{\\*\\pnseclvl1\\pnucrm{\\pntxta .}}b}",
     R"(* "a"{Tahoma 24}
"b"{Tahoma 24})"},
    // Tables become lines of tab-separated cells.
    {"TableRows",
     "{\\rtf1\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
     "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl\\cell e\\cell\\cell\\row after}",
     R"("a<tab>b<tab>c"{Tahoma 24}
"<tab>e"{Tahoma 24}
"after"{Tahoma 24})"},
    // Pictures that cannot be decoded show as grey boxes of their size.
    {"MetafilePlaceholder",
     "{\\rtf1{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal300\\pichgoal150 0102}}",
     "[image 1x1 #c0c0c0 shown 20x10]"},
    {"ScaledPlaceholderFromHimetric",
     "{\\rtf1{\\pict\\emfblip\\picw5080\\pich2540\\picscalex50\\picscaley200 01}}",
     "[image 1x1 #c0c0c0 shown 96x192]"},
    {"BrokenPngPlaceholder", "{\\rtf1{\\pict\\pngblip\\picw8\\pich4 89504e470d0a1a0a00}}",
     "[image 1x1 #c0c0c0 shown 8x4]"},
    {"PictureDataOverLinesAfterASkippedGroup",
     "{\\rtf1{\\pict\\pngblip\r\n{\r\n\\*\\blipuid ffff}\r\n"
     "89504e470d0a1a0a0000000d4948445200000003\r\n0000000208020000001216f14d00000010494441\r\n"
     "54789c63f8cfc000410c70160041d205fb87f0b9\r\n480000000049454e44ae426082\r\n}}",
     "[image 3x2 #ff0000 shown 3x2]"},
    {"PictureWithoutSizeOrDataIsDropped", "{\\rtf1 a{\\pict\\wmetafile8 0102}b}",
     R"("ab"{Tahoma 24})"},
    {"ObjectsShowTheirResult",
     "{\\rtf1{\\object\\objemb{\\*\\objclass Paint}hidden{\\*\\objdata 0102}"
     "{\\result{\\pict\\wmetafile8\\picwgoal300\\pichgoal150 0102}}}}",
     "[image 1x1 #c0c0c0 shown 20x10]"},
};

class RtfRead : public testing::TestWithParam<ReadCase> {};

// Each body is read into a prepared page and the whole description must match, so an extra or
// missing empty paragraph fails too.
TEST_P(RtfRead, GivesThePage) {
    QTextDocument page;
    preparePage(page);
    RtfReader::read(GetParam().rtf, page);
    EXPECT_EQ(describe(page), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Bodies, RtfRead, testing::ValuesIn(ReadCases), CaseName());

// ---- RTF written by other programs, kept in tests/data/rtf ---------------

struct FixtureCase {
    // The file name under rtf/ in the test data. The part before its first dot also names the test
    // instance.
    const char* file;
    const char* page;
};

void PrintTo(const FixtureCase& testCase, std::ostream* os) {
    *os << testCase.file;
}

// Trailing "(empty ...)" lines are part of the expectations, so the reader must keep empty
// paragraphs at the end of a file along with their format.
const FixtureCase FixtureCases[] = {
    {"richedit_bullets.rtf", R"("Today"{Tahoma 18}
* "Coffee with "{Tahoma 18}"Anna"{Tahoma 18 b}
* "Walk in the "{Tahoma 18}"rain"{Tahoma 18 #ff0000}
* "green"{Tahoma 18 i #008000}" tea"{Tahoma 18}
right: "Signed"{Tahoma 18 u}
center: "Big"{Tahoma 40}
(empty Tahoma 18))"},
    {"word_processor.rtf", R"("My day"{Arial 32 b}
"Plain, "{Times New Roman 24}"bold"{Times New Roman 24 b}", "{Times New Roman 24}"italic"{Times New Roman 24 i}", "{Times New Roman 24}"underlined"{Times New Roman 24 u}" and "{Times New Roman 24}"red"{Times New Roman 24 #ff0000}" text."{Times New Roman 24}
"Café for two, € 5 — “quoted”."{Times New Roman 24}
"See "{Times New Roman 24}"the site"{Times New Roman 24 u #0000ff}"."{Times New Roman 24}
center: "Centered line"{Times New Roman 24}
* "First item"{Times New Roman 24}
* "Second item"{Times New Roman 24}
"Name<tab>Value"{Times New Roman 24}
"<tab>3"{Times New Roman 24}
"Привет"{Arial Cyr 24})"},
    {"charsets.rtf", R"("Latin: naïve café"{Arial 20}
"Japanese: 日本語 ア"{ＭＳ 明朝 20}
"Chinese: 中文"{宋体 20}
"Russian: Привет"{Arial CYR 20}
"Greek: αβγ"{Arial Greek 20}
"Polish: łódź"{Arial CE 20}
"Arabic: سلام"{Traditional Arabic 20}
"Unicode: 日本П"{ＭＳ 明朝 20})"},
    {"abiword_day.rtf", R"("Tuesday"{Liberation Serif 28 b #000000}
"Plain, "{Liberation Serif 24 #000000}"bold"{Liberation Serif 24 b #000000}", "{Liberation Serif 24 #000000}"italic"{Liberation Serif 24 i #000000}", "{Liberation Serif 24 #000000}"underlined"{Liberation Serif 24 u #000000}" and "{Liberation Serif 24 #000000}"red"{Liberation Serif 24 #ff0000}" words."{Liberation Serif 24 #000000}
center: "Centred: café, €, Ω, Привет, 日本"{Liberation Serif 24 #000000}
right: "Right"{Liberation Serif 24 #000000}
* "first item"{Liberation Serif 24 #000000}
* "second item"{Liberation Serif 24 #000000}
"Name<tab>Value"{Liberation Serif 24 #000000}
"Tea<tab>3"{Liberation Serif 24 #000000}
(empty Liberation Serif 24 #000000)
"The end."{Liberation Serif 24 #000000}
(empty Liberation Serif 24 #000000)
(empty Liberation Serif 24 #000000))"},
    {"pictures.rtf", R"("PNG "{Arial 20}[image 4x2 #ff0000 shown 8x4]
"JPEG "{Arial 20}[image 8x8 #0000fe shown 4x4]
"DIB "{Arial 20}[image 3x2 #00ff00 shown 3x2]
"Two colours "{Arial 20}[image 5x3 #000080 shown 5x3]
"Metafile "{Arial 20}[image 1x1 #c0c0c0 shown 96x48]
"Enhanced metafile "{Arial 20}[image 1x1 #c0c0c0 shown 96x48]
"Object "{Arial 20}[image 4x2 #ff0000 shown 40x20]
"Binary "{Arial 20}[image 4x2 #ff0000 shown 4x2])"},
};

class RtfFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(RtfFixture, GivesWhatItsProgramShows) {
    QTextDocument page;
    preparePage(page);
    RtfReader::read(readTestData(QStringLiteral("rtf/") + QLatin1String(GetParam().file)), page);
    EXPECT_EQ(describe(page), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, RtfFixture, testing::ValuesIn(FixtureCases),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The page is not prepared and starts with text and a registered picture. Reading must replace
// both, not append to them.
TEST(RtfRoundTrip, ReadingReplacesTheWholePageAndItsPictures) {
    QTextDocument page;
    QTextCursor cursor(&page);
    cursor.insertText(QStringLiteral("old day"));
    insertPicture(cursor, testPicture(2, 2), QStringLiteral("old picture"));

    RtfReader::read("{\\rtf1 new day}", page);

    EXPECT_EQ(page.toPlainText(), QStringLiteral("new day"));
    // The old picture's resource must be gone, not only its character in the text.
    EXPECT_FALSE(
        page.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("old picture"))).isValid());
}

// Undo is on before reading. The read must keep it on yet leave the undo stack empty, so undo
// right after opening a page has nothing to take back.
TEST(RtfRoundTrip, ReadingLeavesNothingToUndo) {
    QTextDocument page;
    page.setUndoRedoEnabled(true);
    RtfReader::read("{\\rtf1 a\\par b}", page);
    EXPECT_TRUE(page.isUndoRedoEnabled());
    EXPECT_FALSE(page.isUndoAvailable());
}

} // namespace

} // namespace orendel
