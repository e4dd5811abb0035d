// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfFoldedTextBuilder.h"

#include "core/CaseFold.h"

#include <cstring>

namespace orendel {

namespace {

// The UTF-8 of characters the plain form shows differently: a no-break
// space as a space, a line separator as a line break. No other character
// folds to either.
constexpr QByteArrayView FoldedNbsp = "\xC2\xA0";
constexpr QByteArrayView FoldedLineSeparator = "\xE2\x80\xA8";

// Replaces every `character` (UTF-8 of more than one byte) in the UTF-8
// `text` by the ASCII `by`, looking for its first byte with memchr: the
// lead bytes of Greek and Cyrillic letters differ from both.
void replaceCharacter(QByteArray& text, QByteArrayView character, char by) {
    qsizetype found = text.indexOf(character.front());
    if (found < 0)
        return;
    char* data = text.data();
    qsizetype kept = found;
    while (found >= 0) {
        const qsizetype next = text.indexOf(character.front(), found + 1);
        const qsizetype end = next < 0 ? text.size() : next;
        const bool replaced = QByteArrayView(data + found, end - found).startsWith(character);
        if (replaced)
            data[kept++] = by;
        const qsizetype from = replaced ? found + character.size() : found;
        std::memmove(data + kept, data + from, static_cast<size_t>(end - from));
        kept += end - from;
        found = next;
    }
    text.truncate(kept);
}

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
    replaceCharacter(m_text, FoldedNbsp, ' ');
    replaceCharacter(m_text, FoldedLineSeparator, '\n');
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
