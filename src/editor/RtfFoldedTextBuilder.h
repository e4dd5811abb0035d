// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RtfContentSink.h"

#include <QByteArray>

namespace orendel {

// Gathers a page's text as RtfPlainTextBuilder does, but case-folded and in
// UTF-8 as it goes: exactly caseFoldedUtf8() of that builder's text, without
// the page's text ever being held as a QString. What a search compares.
class RtfFoldedTextBuilder : public RtfContentSink {
public:
    // `capacity`: the bytes to make room for at once.
    explicit RtfFoldedTextBuilder(qsizetype capacity = 0) { m_text.reserve(capacity); }

    bool keepsFormatting() const override { return false; }
    void setCharFormat(const QTextCharFormat&) override {}
    void appendText(QStringView text) override;
    void appendLatin1(QLatin1StringView text) override;
    void appendImage(const QImage& image, QSizeF displaySize) override;
    void endParagraph(const RtfParagraphFormat& paragraph) override;
    void finish(const RtfParagraphFormat& lastParagraph) override;

    // The text gathered; call after finish().
    QByteArray take() { return std::move(m_text); }

private:
    template <typename View> void appendRun(View text);
    void beforeContent();
    void foldKept(QStringView text);
    void foldKept(QLatin1StringView text);
    void flushHighSurrogate();

    QByteArray m_text;
    bool m_blockPending = false;
    // A high surrogate that ended the last text: its low half may come next.
    char16_t m_highSurrogate = 0;
};

} // namespace orendel
