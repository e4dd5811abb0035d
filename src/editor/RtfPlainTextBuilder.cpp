// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfPlainTextBuilder.h"

namespace orendel {

void RtfPlainTextBuilder::appendText(QStringView text) {
    const qsizetype start = m_text.size();
    appendKept(m_text, text);
    openBlockAt(start);
}

void RtfPlainTextBuilder::appendLatin1(QLatin1StringView text) {
    const qsizetype start = m_text.size();
    appendKept(m_text, text);
    openBlockAt(start);
}

void RtfPlainTextBuilder::appendImage(const QImage&, QSizeF) {
    openBlock();
    m_text.append(QChar::ObjectReplacementCharacter);
}

void RtfPlainTextBuilder::endParagraph(const RtfParagraphFormat&) {
    openBlock();
    m_blockPending = true;
}

// The document's plain form shows no-break spaces as spaces and line
// separators as line breaks.
void RtfPlainTextBuilder::finish(const RtfParagraphFormat&) {
    m_text.replace(QChar::Nbsp, QLatin1Char(' '));
    m_text.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

// A paragraph opens only with content, as in the document: before the text
// appended from `start`, if any was kept.
void RtfPlainTextBuilder::openBlockAt(qsizetype start) {
    if (m_blockPending && m_text.size() > start) {
        m_text.insert(start, QLatin1Char('\n'));
        m_blockPending = false;
    }
}

void RtfPlainTextBuilder::openBlock() {
    if (!m_blockPending)
        return;
    m_text.append(QLatin1Char('\n'));
    m_blockPending = false;
}

} // namespace orendel
