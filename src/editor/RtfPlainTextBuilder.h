// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RtfContentSink.h"

namespace orendel {

// Gathers a page's text as QTextDocument::toPlainText() gives it for the
// document RtfDocumentBuilder builds from the same calls: paragraphs
// separated by '\n', a picture as U+FFFC, no-break spaces as spaces and
// line separators as '\n'. Formats are ignored, so searching a page needs
// no document.
class RtfPlainTextBuilder : public RtfContentSink {
public:
    // `capacity`: the characters to make room for at once, such as the size
    // of the page's bytes, which its text rarely exceeds.
    explicit RtfPlainTextBuilder(qsizetype capacity = 0) { m_text.reserve(capacity); }

    bool keepsFormatting() const override { return false; }
    void setCharFormat(const QTextCharFormat&) override {}
    void appendText(QStringView text) override;
    void appendLatin1(QLatin1StringView text) override;
    void appendImage(const QImage& image, QSizeF displaySize) override;
    void endParagraph(const RtfParagraphFormat& paragraph) override;
    void finish(const RtfParagraphFormat& lastParagraph) override;

    // The text gathered; call after finish().
    QString take() { return std::move(m_text); }

private:
    void openBlockAt(qsizetype start);
    void openBlock();

    QString m_text;
    bool m_blockPending = false;
};

} // namespace orendel
