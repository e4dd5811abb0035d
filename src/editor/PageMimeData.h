// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMimeData>
#include <QString>
#include <QTextDocument>

class QTextCursor;

namespace orendel {

// Copying, pasting and dragging parts of a diary page. A selection travels as
// the page's own RTF under a private type, so that its formats and pictures
// reach another page whole, beside its plain text and, when it is one
// picture, the picture itself for other programs. The selection is copied
// when the data is made; RTF, text and picture are only produced when asked
// for, since the desktop asks for the data of every mouse selection.
class PageMimeData : public QMimeData {
public:
    static QString rtfType() { return QStringLiteral("application/x-orendel-page-rtf"); }

    // Takes a copy of the selection of `cursor` and of the pictures in it.
    explicit PageMimeData(const QTextCursor& cursor);

    QStringList formats() const override;

    // True for data that Insert takes: page RTF or a picture.
    static bool canInsert(const QMimeData& data);
    // Puts page RTF or a picture in at the cursor, replacing its selection,
    // as one undo step; false when the data holds neither.
    static bool insert(const QMimeData& data, QTextCursor& cursor);

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    static void insertRtf(const QByteArray& rtf, QTextCursor& cursor);

    QTextDocument m_selection;
    QImage m_picture; // the selection when it is one picture
};

} // namespace orendel
