// SPDX-License-Identifier: GPL-3.0-or-later
#include "PagePictures.h"

#include <QBuffer>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QUuid>
#include <QVariant>

namespace orendel {

QString PagePictures::addResource(QTextDocument& document, const QImage& image) {
    // A fresh UUID per call means that pictures added repeatedly never share a name or overwrite
    // an earlier resource.
    const QString name = QStringLiteral("orendel-picture-%1")
                             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    return name;
}

void PagePictures::insert(QTextCursor& cursor, const QImage& image) {
    QTextImageFormat format;
    format.setName(addResource(*cursor.document(), image));
    // The format records the image's pixel size, so displaySize can take it from the format
    // without loading the image.
    format.setWidth(image.width());
    format.setHeight(image.height());
    cursor.insertImage(format);
}

std::optional<QTextImageFormat> PagePictures::formatAt(const QTextDocument& document,
                                                       int position) {
    // Checking the character first skips the fragment scan for ordinary text.
    if (document.characterAt(position) != QChar::ObjectReplacementCharacter)
        return std::nullopt;
    const QTextBlock block = document.findBlock(position);
    // Only the fragment holding `position` counts; an object character without an image format
    // gives nothing.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.contains(position))
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isImageFormat())
            return std::nullopt;
        return format.toImageFormat();
    }
    return std::nullopt;
}

QImage PagePictures::imageOf(const QTextDocument& document, const QTextImageFormat& format) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    // A resource may be held as encoded bytes, a pixmap or an image; bytes that do not decode, or
    // a missing resource, give a null image.
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return resource.value<QImage>();
}

QSizeF PagePictures::displaySize(const QTextDocument& document, const QTextImageFormat& format) {
    // A side that is absent, zero or negative counts as open.
    const double width = format.hasProperty(QTextFormat::ImageWidth) ? format.width() : 0;
    const double height = format.hasProperty(QTextFormat::ImageHeight) ? format.height() : 0;
    if (width > 0 && height > 0)
        return {width, height};
    // The image is fetched only when the format leaves a side open.
    return displaySize(format, imageOf(document, format));
}

QSizeF PagePictures::displaySize(const QTextImageFormat& format, const QImage& image) {
    const double width = format.hasProperty(QTextFormat::ImageWidth) ? format.width() : 0;
    const double height = format.hasProperty(QTextFormat::ImageHeight) ? format.height() : 0;
    if ((width > 0 && height > 0) || image.isNull())
        return {width, height};
    if (width > 0)
        return {width, width * image.height() / image.width()};
    if (height > 0)
        return {height * image.width() / image.height(), height};
    // With both sides open, the picture is shown at its own pixel size.
    return image.size();
}

QByteArray PagePictures::pngBytes(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Any failure to save leaves the returned bytes empty.
    image.save(&buffer, "PNG");
    return png;
}

} // namespace orendel
