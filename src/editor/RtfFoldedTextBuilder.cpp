// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfFoldedTextBuilder.h"

#include "core/CaseFold.h"

namespace orendel {

namespace {

// The UTF-8 of characters the plain form shows differently: a no-break
// space as a space, a line separator as a line break. No other character
// folds to either.
constexpr char FoldedNbsp[] = "\xC2\xA0";
constexpr char FoldedLineSeparator[] = "\xE2\x80\xA8";

} // namespace

void RtfFoldedTextBuilder::appendText(QStringView text) {
    appendRun(text);
}

void RtfFoldedTextBuilder::appendLatin1(QLatin1StringView text) {
    appendRun(text);
}

void RtfFoldedTextBuilder::appendImage(const QImage&, QSizeF) {
    beforeContent();
    foldKept(QStringView(u"\uFFFC"));
}

void RtfFoldedTextBuilder::endParagraph(const RtfParagraphFormat&) {
    if (m_blockPending)
        beforeContent();
    m_blockPending = true;
}

void RtfFoldedTextBuilder::finish(const RtfParagraphFormat&) {
    flushHighSurrogate();
    m_text.replace(FoldedNbsp, " ");
    m_text.replace(FoldedLineSeparator, "\n");
}

// Text of which nothing is kept changes nothing, as in the document: the
// paragraph stays unopened and a high surrogate before it may still pair.
template <typename View> void RtfFoldedTextBuilder::appendRun(View text) {
    if (keepsAll(text)) {
        if (!text.isEmpty()) {
            beforeContent();
            foldKept(text);
        }
        return;
    }
    QString kept;
    appendKept(kept, text);
    if (!kept.isEmpty()) {
        beforeContent();
        foldKept(QStringView(kept));
    }
}

// Opens the pending paragraph: the line break comes between a high
// surrogate and what follows, which then cannot pair.
void RtfFoldedTextBuilder::beforeContent() {
    if (!m_blockPending)
        return;
    flushHighSurrogate();
    m_text.append('\n');
    m_blockPending = false;
}

// Folds `text`, joining a pair split between two runs, and holds back a
// high surrogate at its end.
void RtfFoldedTextBuilder::foldKept(QStringView text) {
    if (m_highSurrogate != 0 && text.front().isLowSurrogate()) {
        const char16_t pair[] = {m_highSurrogate, text.front().unicode()};
        m_highSurrogate = 0;
        appendCaseFoldedUtf8(m_text, QStringView(pair, 2));
        text = text.sliced(1);
        if (text.isEmpty())
            return;
    }
    flushHighSurrogate();
    if (text.back().isHighSurrogate()) {
        m_highSurrogate = text.back().unicode();
        text.chop(1);
    }
    appendCaseFoldedUtf8(m_text, text);
}

void RtfFoldedTextBuilder::foldKept(QLatin1StringView text) {
    flushHighSurrogate();
    appendCaseFoldedUtf8(m_text, text);
}

// A high surrogate that nothing pairs with folds to '?'.
void RtfFoldedTextBuilder::flushHighSurrogate() {
    if (m_highSurrogate == 0)
        return;
    m_highSurrogate = 0;
    m_text.append('?');
}

} // namespace orendel
