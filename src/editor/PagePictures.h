// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextImageFormat>

#include <optional>

class QTextCursor;
class QTextDocument;

namespace orendel {

// The pictures of a diary page: each is one character whose image format
// names an image resource of the page's document, and is shown at the
// format's width and height in pixels.
class PagePictures {
public:
    // Adds `image` to the document's resources under a name of its own and
    // returns that name.
    static QString addResource(QTextDocument& document, const QImage& image);
    // Puts `image` in at the cursor at its own size, replacing the selection,
    // as one undo step.
    static void insert(QTextCursor& cursor, const QImage& image);

    // The picture's format when the character at `position` is a picture.
    static std::optional<QTextImageFormat> formatAt(const QTextDocument& document, int position);
    // The picture that `format` names; a null image when the page lacks it.
    static QImage imageOf(const QTextDocument& document, const QTextImageFormat& format);
    // The size the picture is shown at: the format's, completed from the
    // picture's own proportions where it leaves a side open.
    static QSizeF displaySize(const QTextDocument& document, const QTextImageFormat& format);
    // The same for a picture already at hand (a null one leaves the format's sides).
    static QSizeF displaySize(const QTextImageFormat& format, const QImage& image);

    // The picture as PNG bytes: how pages store pictures and exports write them.
    static QByteArray pngBytes(const QImage& image);
};

} // namespace orendel
