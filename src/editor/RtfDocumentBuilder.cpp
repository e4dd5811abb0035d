// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfDocumentBuilder.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

namespace orendel {

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument& document)
    : m_document(document), m_undoWasEnabled(document.isUndoRedoEnabled()) {
    m_document.setUndoRedoEnabled(false);
    m_document.clear();
    m_cursor = QTextCursor(&m_document);
    m_cursor.beginEditBlock();
}

void RtfDocumentBuilder::setCharFormat(const QTextCharFormat& format) {
    flushText();
    m_format = format;
}

void RtfDocumentBuilder::appendText(QStringView text) {
    appendKept(m_text, text);
}

void RtfDocumentBuilder::appendLatin1(QLatin1StringView text) {
    appendKept(m_text, text);
}

void RtfDocumentBuilder::appendImage(const QImage& image, QSizeF displaySize) {
    flushText();
    openBlock();
    const QString name = QStringLiteral("rtf-picture-%1").arg(++m_imageCount);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(displaySize.width());
    format.setHeight(displaySize.height());
    m_cursor.insertImage(format);
}

void RtfDocumentBuilder::endParagraph(const RtfParagraphFormat& paragraph) {
    flushText();
    openBlock();
    applyParagraph(paragraph);
    m_blockPending = true;
}

void RtfDocumentBuilder::finish(const RtfParagraphFormat& lastParagraph) {
    flushText();
    if (!m_blockPending)
        applyParagraph(lastParagraph);
    m_cursor.endEditBlock();
    m_document.setUndoRedoEnabled(m_undoWasEnabled);
}

void RtfDocumentBuilder::flushText() {
    if (m_text.isEmpty())
        return;
    openBlock();
    m_cursor.insertText(m_text, m_format);
    m_text.resize(0); // keeps the buffer for the next run
}

// Paragraphs are opened when their first content arrives, so that a final
// paragraph mark leaves no empty paragraph behind.
void RtfDocumentBuilder::openBlock() {
    if (!m_blockPending)
        return;
    m_cursor.insertBlock(QTextBlockFormat(), m_format);
    m_blockPending = false;
}

void RtfDocumentBuilder::applyParagraph(const RtfParagraphFormat& paragraph) {
    if (paragraph.alignment != Qt::AlignLeft) {
        QTextBlockFormat format;
        format.setAlignment(paragraph.alignment);
        m_cursor.mergeBlockFormat(format);
    }
    const QTextBlock block = m_cursor.block();
    if (block.length() == 1)
        m_cursor.setBlockCharFormat(m_format); // an empty line keeps its height
    if (!paragraph.bullet)
        m_list = nullptr;
    else if (m_list)
        m_list->add(block);
    else
        m_list = m_cursor.createList(QTextListFormat::ListDisc);
}

} // namespace orendel
