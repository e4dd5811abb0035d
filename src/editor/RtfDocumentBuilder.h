// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RtfContentSink.h"

#include <QTextCursor>

class QTextDocument;
class QTextList;

namespace orendel {

// Fills a QTextDocument with what a reader finds, inserting each run of
// equally formatted text in one piece.
class RtfDocumentBuilder : public RtfContentSink {
public:
    // Empties `document` (text and resources), with undo off until finish().
    explicit RtfDocumentBuilder(QTextDocument& document);

    bool keepsFormatting() const override { return true; }
    void setCharFormat(const QTextCharFormat& format) override;
    void appendText(QStringView text) override;
    void appendLatin1(QLatin1StringView text) override;
    void appendImage(const QImage& image, QSizeF displaySize) override;
    void endParagraph(const RtfParagraphFormat& paragraph) override;
    // Also hands the document back (undo as it was).
    void finish(const RtfParagraphFormat& lastParagraph) override;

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
