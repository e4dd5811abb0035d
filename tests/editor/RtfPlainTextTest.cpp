// SPDX-License-Identifier: GPL-3.0-or-later
// The text RtfReader::plainText finds without a document must be the text of
// the document RtfReader::read builds, byte for byte, and foldedPlainText
// must be that text case-folded, so that searching and the editor never
// disagree: over every RTF fixture and fuzz seed, damaged copies of them,
// pages written in unusual RTF by hand, and pages RtfWriter writes from
// random documents.
#include "TempDir.h"
#include "core/CaseFold.h"
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Builds the reference text for a page by letting RtfReader::read fill a QTextDocument and taking
// its toPlainText, and expectSameText holds RtfReader::plainText and RtfReader::foldedPlainText to
// that reference. Every failure names the input and where the two texts part, using
// firstDifference. Inputs come from three places: bytes of files on disk with cut-short and
// byte-changed copies, hand-written pages, and RtfWriter output from documents built at random.
// Each generator has a fixed seed, so a failing input comes back on every run. The diary test also
// checks that the text survives the trip from document through writer to reader.
QString documentText(const QByteArray& page) {
    QTextDocument document;
    RtfReader::read(page, document);
    return document.toPlainText();
}

// Where the two texts first differ, to show in a failure.
QString firstDifference(const QString& expected, const QString& actual) {
    // Walks both strings in step until a unit differs or either one ends; for "abc" against "abd"
    // this stops at 2, and for "ab" against "abc" at 2 as well.
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    // Names the unit at the first difference as four hex digits, so 'é' shows as U+00e9, or as
    // "the end" when this string is the shorter one and has no unit there.
    const auto unit = [at](const QString& text) {
        return at < text.size()
                   ? QStringLiteral("U+%1").arg(text[at].unicode(), 4, 16, QLatin1Char('0'))
                   : QStringLiteral("the end");
    };
    // Shows up to 20 units from the difference in each string; "document" labels the reference
    // text and "plain" the text plainText found.
    return QStringLiteral("at %1: document %2 \"%3\", plain %4 \"%5\"")
        .arg(at)
        .arg(unit(expected), expected.mid(at, 20), unit(actual), actual.mid(at, 20));
}

void expectSameText(const QByteArray& page, const QString& name) {
    const QString expected = documentText(page);
    const QString actual = RtfReader::plainText(page);
    // EXPECT_TRUE rather than EXPECT_EQ keeps the failure message to the name and the short
    // difference instead of printing both whole pages.
    EXPECT_TRUE(expected == actual)
        << name.toStdString() << ' ' << firstDifference(expected, actual).toStdString();
    const QByteArray folded = RtfReader::foldedPlainText(page);
    // The folded reference is the reference text folded by caseFoldedUtf8, so foldedPlainText must
    // equal folding applied after reading, as UTF-8 bytes.
    const QByteArray expectedFolded = caseFoldedUtf8(expected);
    // Both byte arrays are decoded back from UTF-8 only to reuse firstDifference in the message.
    EXPECT_TRUE(folded == expectedFolded)
        << name.toStdString() << " folded "
        << firstDifference(QString::fromUtf8(expectedFolded), QString::fromUtf8(folded))
               .toStdString();
}

QList<QString> filesUnder(const QString& directory, const QStringList& patterns) {
    QList<QString> files;
    // Recurses into subfolders; an empty pattern list matches every file, which is how every fuzz
    // seed is taken whatever its name.
    QDirIterator it(directory, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// Every RTF fixture and every seed of the RTF fuzzer.
QList<QString> pageFiles() {
    QList<QString> files = filesUnder(testDataPath(QString()), {QStringLiteral("*.rtf")});
    // The fuzz seeds sit at this path relative to the test data folder and are taken whatever
    // their extension.
    files += filesUnder(testDataPath(QStringLiteral("../../fuzz/seeds/fuzz_rtf")), {});
    return files;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, which the test then stops on through its
    // ASSERT_FALSE on an empty page.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies of `page` cut short, and with bytes that matter to RTF put in
// random places.
QList<QByteArray> damagedCopies(const QByteArray& page, QRandomGenerator& random) {
    // sizeof counts the terminating NUL, so the draw below uses sizeof - 1 and never puts a NUL
    // into the page.
    static const char Significant[] = "{}\\\r\n'*0123456789abf;";
    QList<QByteArray> copies;
    // Makes 24 prefixes at 1/25 up to 24/25 of the length; for a 100-byte page they are 4, 8, …,
    // 96 bytes long, and integer division keeps every cut within the page.
    for (int cut = 1; cut <= 24; ++cut)
        copies.append(page.first(page.size() * cut / 25));
    // The empty check keeps random.bounded from getting a bound of zero; an empty page gets only
    // its 24 empty prefixes.
    for (int copy = 0; copy < 24 && !page.isEmpty(); ++copy) {
        QByteArray damaged = page;
        // Four draws per copy, but positions can repeat and a drawn byte can equal the one it
        // replaces, so a copy may differ in fewer than four bytes.
        for (int change = 0; change < 4; ++change) {
            const qsizetype at = random.bounded(damaged.size());
            damaged[at] = Significant[random.bounded(int(sizeof(Significant)) - 1)];
        }
        copies.append(damaged);
    }
    return copies;
}

TEST(RtfPlainTextTest, fixturesAndFuzzSeedsWholeAndDamaged) {
    const QList<QString> files = pageFiles();
    // Without this the loop below could pass while testing nothing, if the folders were not found.
    ASSERT_GE(files.size(), 10) << "the fixtures and fuzz seeds were found";
    // One generator with a fixed seed serves every file, so the damage done to a file depends on
    // how many draws the files before it used.
    QRandomGenerator random(12);
    for (const QString& path : files) {
        const QByteArray page = fileBytes(path);
        ASSERT_FALSE(page.isEmpty()) << path.toStdString();
        expectSameText(page, path);
        const QList<QByteArray> copies = damagedCopies(page, random);
        // With a non-empty page, copies 0 to 23 are the cut-short prefixes and 24 to 47 the
        // byte-changed copies.
        for (qsizetype i = 0; i < copies.size(); ++i)
            expectSameText(copies[i], path + QStringLiteral(" damaged #%1").arg(i));
    }
}

// Hex text of a PNG of a solid red image of the given size, ready to place as \pict data in a
// hand-written page.
QByteArray pngHex(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

// One hand-written input: the name shown on failure and the raw bytes given to the reader.
struct HandCase {
    const char* name;
    QByteArray rtf;
};

TEST(RtfPlainTextTest, unusualPages) {
    const QByteArray png = pngHex(QSize(3, 2));
    const QByteArray empty = pngHex(QSize(0, 0));
    const HandCase cases[] = {
        {"plain text, not RTF", "one\r\ntwo\rthree\nfour\r\n\r\n"},
        {"plain text with control characters", QByteArray("a\x01\x02\tb\x0c", 6)},
        {"empty", ""},
        {"only the header", "{\\rtf1}"},
        {"paragraph marks", "{\\rtf1 a\\par\\par b\\par}"},
        {"trailing paragraph mark", "{\\rtf1 a\\par }"},
        {"line breaks and escaped line ends", "{\\rtf1 a\\line b\\\nc\\\rd}"},
        {"special symbols", "{\\rtf1 a\\~b\\_c\\-d\\{\\}\\\\\\tab e\\emdash\\bullet\\lquote}"},
        {"unicode with fallback", "{\\rtf1 \\u8364?\\uc2\\u-3913 xy z\\uc0\\u160 \\u8232 w}"},
        {"fallbacks cut short by braces, escapes and the end",
         "{\\rtf1 \\u945?\\u946\\par \\u947}{\\u948{\\u949?x}\\u950\\'41\\u951?\\u952 ?b\\u953"},
        {"spaces between words of escapes",
         "{\\rtf1{\\fonttbl{\\f0 \\u945? \\u946?;}}\\f0 \\u945?\\u946? \\u947? \\par "
         "\\u948? ,\\u949? \\u950 ? \\u-24000? \\u951? "},
        {"surrogate pairs split by groups, paragraphs and dropped characters",
         "{\\rtf1 \\u-10179?{\\b \\u-8704?}\\u-10179?\\par \\u-8704?\\u-10179?\\u12 "
         "\\u-8704?\\u-10179?{\\pict\\pngblip\\picw1\\pich1 00}\\u-8704? \\u-10179?}"},
        {"capitals in escapes, code pages and plain text",
         "{\\rtf1\\ansi ABC \\'c0\\'dc \\u931?\\u1046?\\u8490? \\u-10239?\\u-9216? \\u304?}"},
        {"unicode structural characters", "{\\rtf1 a\\u8233 b\\u65532 c\\u64976 d\\u12 e\\u0 f}"},
        {"code pages by charset",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 "
         "B;}{\\f2\\fcharset161 C;}}\\f1 \\'c0\\'e1 \\f2 \\'e1 \\f0 \\'e9}"},
        {"double-byte code page", "{\\rtf1\\ansicpg936{\\fonttbl{\\f0\\fcharset134 S;}}\\f0 "
                                  "\\'c4\\'e3\\'ba\\'c3 \xc4\xe3 \\'c4}"},
        {"unknown and ignored destinations",
         "{\\rtf1{\\*\\generator x;}{\\info{\\title t}}{\\stylesheet{\\s1 H;}}{\\*\\xyz q}a}"},
        {"fields show their result",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}} end}"},
        {"table cells and rows", "{\\rtf1\\trowd a\\cell b\\cell\\row c\\cell\\cell d\\row}"},
        {"bullets", "{\\rtf1{\\pntext *\\tab}{\\*\\pn\\pnlvlblt}a\\par{\\pntext *\\tab}b\\par c}"},
        {"list override", "{\\rtf1\\ls1 a\\par\\pard b\\par\\ls2 c}"},
        {"picture with goal sizes", "{\\rtf1 a{\\pict\\pngblip\\picwgoal300\\pichgoal200 zz}b}"},
        {"picture with pixel sizes", "{\\rtf1 a{\\pict\\jpegblip\\picw10\\pich10 00}b}"},
        {"picture sized by its data", "{\\rtf1 a{\\pict\\pngblip " + png + "}b}"},
        {"picture of no size", "{\\rtf1 a{\\pict\\pngblip " + empty + "}b}"},
        {"picture without sizes or data", "{\\rtf1 a{\\pict\\pngblip}b{\\pict\\wmetafile8 }c}"},
        {"picture sized on one side", "{\\rtf1 a{\\pict\\pngblip\\picwgoal99 }b}"},
        {"picture as binary data", "{\\rtf1 a{\\pict\\pngblip\\bin4 \x01\x02}\\x}b}"},
        {"picture in a field result",
         "{\\rtf1{\\field{\\*\\fldinst x}{\\fldrslt{\\pict\\pngblip\\picw5\\pich5 00}}}}"},
        {"picture inside a skipped group", "{\\rtf1{\\*\\shppict{\\pict\\pngblip\\picw5\\pich5 00}}"
                                           "{\\nonshppict{\\pict\\wmetafile8\\picw5\\pich5 00}}}"},
        {"group left open", "{\\rtf1 a{\\b b\\par c"},
        {"bytes after the end", "{\\rtf1 a}junk\\par more"},
        {"hex escapes cut short", "{\\rtf1 a\\'4"},
        {"empty paragraphs around a picture",
         "{\\rtf1\\par\\par{\\pict\\pngblip\\picw1\\pich1 00}\\par\\par}"},
    };
    // Each case is checked whole only; unlike the file test, no damaged copies are made here.
    for (const HandCase& c : cases)
        expectSameText(c.rtf, QString::fromLatin1(c.name));
}

// Characters that test the conversions between the two forms.
const char16_t* const Pieces[] = {
    u"plain words ", u"Ünïcödé ", u"Σίσυφος ", u"Россия ", u"日本語 ", u"😀 ",
    u"\u00A0",       u"\u2028",   u"\t",       u"\u00AD",  u"\\{}",    u"\u2011",
};

// A random page of the editor: paragraphs of formatted runs in several
// languages, bullets, alignment, empty paragraphs and small pictures.
QTextDocument* randomDocument(QRandomGenerator& random) {
    // Returns an owning raw pointer; the test wraps it in a unique_ptr at once.
    auto* document = new QTextDocument;
    QTextCursor cursor(document);
    // bounded(1, 12) excludes its upper end, so a document has 1 to 11 paragraphs.
    const int paragraphs = static_cast<int>(random.bounded(1, 12));
    for (int p = 0; p < paragraphs; ++p) {
        // The first paragraph uses the block a new document already has, so a block is inserted
        // only before each later one.
        if (p > 0)
            cursor.insertBlock();
        if (random.bounded(4) == 0)
            cursor.createList(QTextListFormat::ListDisc);
        // Zero runs is possible, which gives empty paragraphs or paragraphs holding only a
        // picture.
        const int runs = static_cast<int>(random.bounded(0, 6));
        for (int r = 0; r < runs; ++r) {
            QTextCharFormat format;
            format.setFontWeight(random.bounded(2) ? QFont::Bold : QFont::Normal);
            format.setFontItalic(random.bounded(3) == 0);
            // Each run is one piece, which may be a single non-breaking space, line separator,
            // tab, soft hyphen, RTF special characters or an emoji stored as a surrogate pair.
            cursor.insertText(QString::fromUtf16(Pieces[random.bounded(int(std::size(Pieces)))]),
                              format);
        }
        // One paragraph in six ends with a 4×3 picture; the resource is added under the name
        // first, so the writer finds pixels for it.
        if (random.bounded(6) == 0) {
            QImage picture(4, 3, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            const QString name = QStringLiteral("picture-%1").arg(p);
            document->addResource(QTextDocument::ImageResource, QUrl(name), picture);
            QTextImageFormat image;
            image.setName(name);
            cursor.insertImage(image);
        }
    }
    return document;
}

TEST(RtfPlainTextTest, pagesWrittenFromRandomDocuments) {
    QRandomGenerator random(2024);
    // 300 documents from seed 2024, each written by RtfWriter and then read by both paths.
    for (int i = 0; i < 300; ++i) {
        const std::unique_ptr<QTextDocument> document(randomDocument(random));
        const QByteArray page = RtfWriter::write(*document);
        expectSameText(page, QStringLiteral("random page #%1").arg(i));
    }
}

// Diary pages as the search benchmark writes them: kilobytes of prose in
// four scripts with bold runs, and now and then a picture whose data runs
// over many lines of hexadecimal text.
const char16_t* const Sentences[] = {
    u"We walked along the river and watched the herons fish. ",
    u"Heute war es sonnig, wir haben im Garten gefrühstückt. ",
    u"Σήμερα πήγαμε στη θάλασσα και κολυμπήσαμε. ",
    u"Вечером пришли друзья, и мы пили чай до полуночи. ",
};

QTextDocument* diaryDocument(QRandomGenerator& random) {
    auto* document = new QTextDocument;
    QTextCursor cursor(document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Between 10 and 79 sentences, as the upper end of bounded is excluded.
    const int sentences = static_cast<int>(random.bounded(10, 80));
    for (int i = 0; i < sentences; ++i) {
        const QString sentence = QString::fromUtf16(Sentences[random.bounded(4)]);
        // One sentence in six is bold; the rest use an empty format.
        cursor.insertText(sentence, random.bounded(6) == 0 ? bold : QTextCharFormat());
        // One sentence in five ends its paragraph, so paragraphs hold a few sentences each.
        if (random.bounded(5) == 0)
            cursor.insertBlock();
        // One sentence in forty is followed by a 48×48 picture of random pixels.
        if (random.bounded(40) == 0) {
            QImage noise(48, 48, QImage::Format_RGB32);
            for (int y = 0; y < noise.height(); ++y) {
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, random.generate() | 0xff000000U);
            }
            // The name takes the sentence index, so no two pictures of a page share a resource
            // name.
            const QString name = QStringLiteral("noise-%1").arg(i);
            document->addResource(QTextDocument::ImageResource, QUrl(name), noise);
            QTextImageFormat image;
            image.setName(name);
            cursor.insertImage(image);
        }
    }
    return document;
}

TEST(RtfPlainTextTest, diaryPagesWithPictures) {
    QRandomGenerator random(2027);
    for (int i = 0; i < 40; ++i) {
        const std::unique_ptr<QTextDocument> document(diaryDocument(random));
        const QByteArray page = RtfWriter::write(*document);
        expectSameText(page, QStringLiteral("diary page #%1").arg(i));
        // Also compares against the source document's own text, so the writer must keep the text
        // and not only agree with the reader.
        EXPECT_EQ(RtfReader::plainText(page), document->toPlainText()) << "diary page #" << i;
    }
}

} // namespace

} // namespace orendel
