// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfWriter.h"

#include "PagePictures.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>

#include <cmath>
#include <string>

namespace orendel {

namespace {

// 1440 twips an inch over 96 pixels an inch: a picture shown 200 pixels wide gets a \picwgoal of
// 3000.
constexpr double TwipsPerPixel = 15; // at 96 dots per inch
// Used as \li with the negative as \fi, so the bullet hangs at the margin and the text starts 360
// twips in.
constexpr int BulletIndentTwips = 360;
// The \fcharset given to the font of the bullets; every other font in the table gets 0.
constexpr int SymbolCharset = 2;

// The first of centre, right and justify set in the mask wins, and vertical flags are dropped:
// AlignRight | AlignVCenter gives AlignRight, and a mask with none of the three gives AlignLeft.
Qt::Alignment horizontalAlignment(Qt::Alignment alignment) {
    for (const Qt::AlignmentFlag flag : {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify}) {
        if (alignment & flag)
            return flag;
    }
    return Qt::AlignLeft;
}

// Rounds to the nearest twip, halves away from zero: 33.3 pixels is 499.5 twips and becomes 500.
int twips(double pixels) {
    return static_cast<int>(std::lround(pixels * TwipsPerPixel));
}

} // namespace

// The body is written first, block by block in document order, because the font and colour tables
// are only known once every run has been seen; finish() then puts the tables in front of it.
QByteArray RtfWriter::write(const QTextDocument& document) {
    RtfWriter writer(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        writer.writeBlock(block);
    return writer.finish();
}

// m_body is built from m_codePage, which works because m_codePage is declared before m_body and so
// is constructed first.
RtfWriter::RtfWriter(const QTextDocument& document)
    : m_document(document), m_codePage(CodePage::Windows1252), m_body(m_codePage) {
    // Font 0, the \deff font, is the page's own; runs in it need no \f.
    m_written.family = document.defaultFont().family();
    // Registered first so it gets index 0, the one \deff0 names; with m_written.family set to it,
    // runs in the page font write no \f.
    fontIndex(m_written.family);
}

QByteArray RtfWriter::finish() {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
    rtf += fontTable();
    rtf += colourTable();
    rtf += "\r\n";
    rtf += m_body.take();
    rtf += "}\r\n";
    return rtf;
}

QByteArray RtfWriter::fontTable() const {
    RtfOutput table(m_codePage);
    table.raw("{");
    table.word("fonttbl");
    // Fonts are listed in order of first use, so \fN matches the index fontIndex() handed out.
    for (int i = 0; i < m_fonts.size(); ++i) {
        table.raw("{");
        table.word("f", i);
        table.word("fnil");
        table.word("fcharset", i == m_symbolFont ? SymbolCharset : 0);
        QString name = m_fonts[i];
        table.text(name.remove(QLatin1Char(';'))); // ';' ends a name in RTF
        table.raw(";}");
    }
    table.raw("}");
    return table.take();
}

// The lone ';' is the empty entry 0, the automatic colour, so m_colours[i] is \cf(i + 1).
QByteArray RtfWriter::colourTable() const {
    RtfOutput table(m_codePage);
    table.raw("{");
    table.word("colortbl");
    table.raw(";");
    for (const QRgb colour : m_colours) {
        table.word("red", qRed(colour));
        table.word("green", qGreen(colour));
        table.word("blue", qBlue(colour));
        table.raw(";");
    }
    table.raw("}");
    return table.take();
}

// Every paragraph ends with \par, the last one too, as word processors write.
void RtfWriter::writeBlock(const QTextBlock& block) {
    RtfParagraphFormat paragraph;
    paragraph.alignment = horizontalAlignment(block.blockFormat().alignment());
    paragraph.bullet = block.textList() != nullptr;
    // Only a change of alignment or bullet writes \pard and the paragraph words; equal paragraphs
    // in a row share them.
    if (paragraph != m_writtenParagraph)
        writeParagraph(paragraph);
    if (paragraph.bullet)
        m_body.raw("{\\pntext\\f" + std::to_string(symbolFont()) + "\\'B7\\tab}");
    for (auto it = block.begin(); !it.atEnd(); ++it)
        writeFragment(it.fragment());
    // A block of length 1 holds only its separator and has no fragments, so without this no size
    // would be written for it.
    if (block.length() == 1) // an empty line: its format gives its height
        writeCharFormat(resolvedFormat(block.charFormatIndex(), block.charFormat()));
    m_body.word("par");
    m_body.lineEnd();
}

void RtfWriter::writeFragment(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        // Each picture is one character of the fragment, so a fragment of length 3 writes the same
        // picture three times.
        for (int i = 0; i < fragment.length(); ++i) // equal pictures side by side share one
            writePicture(format.toImageFormat());
        return;
    }
    writeCharFormat(resolvedFormat(fragment.charFormatIndex(), format));
    m_body.text(fragment.text());
}

// \pard starts from left-aligned paragraphs without bullets.
void RtfWriter::writeParagraph(const RtfParagraphFormat& paragraph) {
    // \pard resets alignment and bullets, so the full paragraph state is written again after it.
    m_body.word("pard");
    if (paragraph.alignment == Qt::AlignHCenter)
        m_body.word("qc");
    else if (paragraph.alignment == Qt::AlignRight)
        m_body.word("qr");
    else if (paragraph.alignment == Qt::AlignJustify)
        m_body.word("qj");
    if (paragraph.bullet) {
        m_body.raw("{\\*\\pn\\pnlvlblt\\pnf" + std::to_string(symbolFont()) +
                   "\\pnindent0{\\pntxtb\\'B7}}");
        m_body.word("fi", -BulletIndentTwips);
        m_body.word("li", BulletIndentTwips);
    }
    m_writtenParagraph = paragraph;
}

// Only what changed since the last run is written.
void RtfWriter::writeCharFormat(const RtfCharFormat& format) {
    // Each property is compared with what the reader already has: after a bold run, a plain run
    // writes \b0 and nothing for the unchanged ones.
    if (format.family != m_written.family)
        m_body.word("f", fontIndex(format.family));
    if (format.halfPoints != m_written.halfPoints)
        m_body.word("fs", format.halfPoints);
    if (format.bold != m_written.bold)
        m_body.word(format.bold ? "b" : "b0");
    if (format.italic != m_written.italic)
        m_body.word(format.italic ? "i" : "i0");
    if (format.underline != m_written.underline)
        m_body.word(format.underline ? "ul" : "ulnone");
    // A format without a colour gets index 0, so \cf0 returns to the automatic colour.
    if (format.colour != m_written.colour)
        m_body.word("cf", colourIndex(format.colour));
    m_written = format;
}

// \picw and \pich give the PNG's pixels, \picwgoal and \pichgoal the size
// it is shown at.
void RtfWriter::writePicture(const QTextImageFormat& format) {
    const QImage image = PagePictures::imageOf(m_document, format);
    // A picture without an image writes nothing, not even its group.
    if (image.isNull())
        return;
    const QSizeF shown = PagePictures::displaySize(format, image);
    m_body.raw("{");
    m_body.word("pict");
    m_body.word("pngblip");
    m_body.word("picw", image.width());
    m_body.word("pich", image.height());
    m_body.word("picwgoal", twips(shown.width()));
    m_body.word("pichgoal", twips(shown.height()));
    m_body.lineEnd();
    m_body.hex(PagePictures::pngBytes(image));
    m_body.raw("}");
}

// Resolved once for each format index of the document; later runs with the same index reuse the
// entry.
const RtfCharFormat& RtfWriter::resolvedFormat(int index, const QTextCharFormat& format) {
    auto found = m_formats.find(index);
    if (found == m_formats.end()) {
        found = m_formats.insert(index, RtfCharFormat::resolve(format, m_document.defaultFont()));
    }
    return found.value();
}

// Repeated families return the index they first got; a new one is appended, so indices count up
// from 0.
int RtfWriter::fontIndex(const QString& family) {
    auto found = m_fontIndex.find(family);
    if (found == m_fontIndex.end()) {
        found = m_fontIndex.insert(family, static_cast<int>(m_fonts.size()));
        m_fonts.append(family);
    }
    return found.value();
}

int RtfWriter::colourIndex(const std::optional<QRgb>& colour) {
    if (!colour)
        return 0;
    auto found = m_colourIndex.find(*colour);
    if (found == m_colourIndex.end()) {
        m_colours.append(*colour);
        // The colour is appended before its index is taken, so the first colour gets 1, leaving 0
        // to the automatic colour.
        found = m_colourIndex.insert(*colour, static_cast<int>(m_colours.size()));
    }
    return found.value();
}

// Rich edit draws bullets with the Symbol font's character 0xB7.
int RtfWriter::symbolFont() {
    // Added only when a bullet is first written, so pages without bullets have no Symbol entry and
    // m_symbolFont stays -1, which no font index matches in fontTable().
    if (m_symbolFont < 0)
        m_symbolFont = fontIndex(QStringLiteral("Symbol"));
    return m_symbolFont;
}

} // namespace orendel
