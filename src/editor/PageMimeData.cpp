// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageMimeData.h"

#include "PagePictures.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QImage>
#include <QList>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

namespace orendel {

namespace {

// The positions of the picture characters of `document`.
QList<int> picturePositions(const QTextDocument& document) {
    // Adjacent pictures with equal formats can share one fragment, so each character of an image
    // fragment is recorded, not only the fragment's first position.
    QList<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            for (int i = 0; i < fragment.length(); ++i)
                positions.append(fragment.position() + i);
        }
    }
    return positions;
}

} // namespace

PageMimeData::PageMimeData(const QTextCursor& cursor) {
    const QTextDocument& page = *cursor.document();
    // The default font is copied before the fragment, so runs that leave their font open show in
    // the copy as they do on the page.
    m_selection.setDefaultFont(page.defaultFont());
    // insertFragment brings the formats but not the image resources, so the loop below copies each
    // picture's image from the page under the same name.
    QTextCursor(&m_selection).insertFragment(cursor.selection());
    for (const int position : picturePositions(m_selection)) {
        // Each position comes from an image-format fragment, which is what formatAt dereferences
        // here.
        const QUrl name(PagePictures::formatAt(m_selection, position)->name());
        m_selection.addResource(QTextDocument::ImageResource, name,
                                page.resource(QTextDocument::ImageResource, name));
    }
    // characterCount includes the document's final paragraph separator, so 2 means the selection
    // is exactly one character.
    if (m_selection.characterCount() == 2) {
        if (const auto picture = PagePictures::formatAt(m_selection, 0))
            m_picture = PagePictures::imageOf(m_selection, *picture);
    }
}

QStringList PageMimeData::formats() const {
    QStringList types{rtfType(), QStringLiteral("text/plain")};
    if (!m_picture.isNull())
        types << QStringLiteral("application/x-qt-image");
    return types;
}

QVariant PageMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    // Each request builds the RTF afresh from the copied selection; nothing is cached.
    if (mimeType == rtfType())
        return RtfWriter::write(m_selection);
    if (mimeType == QStringLiteral("text/plain"))
        return m_selection.toPlainText().remove(QChar::ObjectReplacementCharacter);
    if (mimeType == QStringLiteral("application/x-qt-image") && !m_picture.isNull())
        return m_picture;
    // Other types go to QMimeData, which answers with anything stored through setData.
    return QMimeData::retrieveData(mimeType, type);
}

bool PageMimeData::canInsert(const QMimeData& data) {
    return data.hasFormat(rtfType()) || data.hasImage();
}

bool PageMimeData::insert(const QMimeData& data, QTextCursor& cursor) {
    // RTF is tried first, so a source that offers both RTF and an image keeps its text and
    // formats.
    if (data.hasFormat(rtfType())) {
        insertRtf(data.data(rtfType()), cursor);
        return true;
    }
    // Data without a usable image gives a null QImage, and the paste is refused.
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull())
        return false;
    PagePictures::insert(cursor, image);
    return true;
}

// The pictures are renamed on the way in, so that they cannot take the place
// of pictures that the receiving page already has under the same names.
void PageMimeData::insertRtf(const QByteArray& rtf, QTextCursor& cursor) {
    QTextDocument pasted;
    // The reader builds into a document with the target page's default font, so runs that leave
    // their font open resolve as they will on that page.
    pasted.setDefaultFont(cursor.document()->defaultFont());
    RtfReader::read(rtf, pasted);
    for (const int position : picturePositions(pasted)) {
        QTextImageFormat format = *PagePictures::formatAt(pasted, position);
        // The image is re-added to the receiving document under a fresh name, and the format takes
        // that name.
        format.setName(
            PagePictures::addResource(*cursor.document(), PagePictures::imageOf(pasted, format)));
        // Selecting just the one picture character and setting its format keeps the text length,
        // so later positions from picturePositions stay valid.
        QTextCursor picture(&pasted);
        picture.setPosition(position);
        picture.setPosition(position + 1, QTextCursor::KeepAnchor);
        picture.setCharFormat(format);
    }
    // The whole pasted document goes in as one fragment, so the paste replaces the selection in
    // one edit.
    cursor.insertFragment(QTextDocumentFragment(&pasted));
}

} // namespace orendel
