// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RtfCharFormat.h"
#include "RtfOutput.h"
#include "RtfParagraphFormat.h"
#include "core/CodePage.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QSizeF>
#include <QStringList>

#include <optional>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFragment;
class QTextImageFormat;

namespace orendel {

// Writes a diary page as RTF: fonts, sizes in half points, bold, italic,
// underline, text colours, paragraph alignment, bullets in the rich edit
// form that other programs show (\pntext and \pn), soft line breaks, tabs,
// and pictures as PNG at their displayed size. Text is Windows-1252 where it
// can be, \uN with a '?' for everything else.
class RtfWriter {
public:
    static QByteArray write(const QTextDocument& document);

private:
    explicit RtfWriter(const QTextDocument& document);

    QByteArray finish();
    QByteArray fontTable() const;
    QByteArray colourTable() const;

    void writeBlock(const QTextBlock& block);
    void writeFragment(const QTextFragment& fragment);
    void writeParagraph(const RtfParagraphFormat& paragraph);
    void writeCharFormat(const RtfCharFormat& format);
    void writePicture(const QTextImageFormat& format);

    const RtfCharFormat& resolvedFormat(int index, const QTextCharFormat& format);
    int fontIndex(const QString& family);
    int colourIndex(const std::optional<QRgb>& colour);
    int symbolFont();

    const QTextDocument& m_document;
    CodePage m_codePage;
    RtfOutput m_body;
    QHash<int, RtfCharFormat> m_formats; // by the document's format index
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colours; // after the automatic colour, which is number 0
    QHash<QRgb, int> m_colourIndex;
    int m_symbolFont = -1;
    // What a reader has at this point of the body: the RTF defaults at first.
    RtfCharFormat m_written;
    RtfParagraphFormat m_writtenParagraph;
};

} // namespace orendel
