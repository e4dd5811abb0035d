// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RtfParagraphFormat.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;
class QTextList;

namespace orendel {

// Fills a QTextDocument with what a reader finds, paragraph by paragraph,
// inserting each run of equally formatted text in one piece. A paragraph
// takes its format when it ends, as in RTF; a paragraph mark at the very end
// adds no empty paragraph. Characters that would change the document's
// structure by themselves (control characters other than tab, paragraph and
// frame separators, object replacement) are dropped.
class RtfDocumentBuilder {
public:
    // Empties `document` (text and resources), with undo off until finish().
    explicit RtfDocumentBuilder(QTextDocument& document);

    // The format of the text appended from now on.
    void setCharFormat(const QTextCharFormat& format);
    void appendText(QStringView text);
    void appendLatin1(QLatin1StringView text);
    void appendImage(const QImage& image, QSizeF displaySize);
    void endParagraph(const RtfParagraphFormat& paragraph);
    // Gives the last paragraph its format unless a paragraph mark ended it,
    // and hands the document back. Call it once, at the end.
    void finish(const RtfParagraphFormat& lastParagraph);

private:
    void flushText();
    void openBlock();
    void applyParagraph(const RtfParagraphFormat& paragraph);

    QTextDocument& m_document;
    QTextCursor m_cursor;
    QTextCharFormat m_format;
    QString m_text;
    QTextList* m_list = nullptr;
    int m_imageCount = 0;
    bool m_blockPending = false;
    bool m_undoWasEnabled = true;
};

} // namespace orendel
