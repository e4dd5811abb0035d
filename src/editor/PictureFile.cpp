// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFile.h"

#include "BmpImage.h"
#include "core/SafeFile.h"

#include <QBuffer>
#include <QImageReader>

namespace orendel {

Result<QImage> PictureFile::load(const QString& path) {
    // The limit of 256 MiB (256 << 20 bytes) goes to the read itself.
    const Result<QByteArray> bytes = SafeFile::read(path, MaxFileSize);
    if (!bytes)
        return Result<QImage>::failure(bytes.error());
    // The decoder is chosen by the file's first two bytes, not by the path's extension.
    Result<QImage> image =
        bytes.value().startsWith("BM") ? decodeBmp(bytes.value()) : decodeOther(bytes.value());
    if (!image) {
        // The path is put in front of the decoder's reason, so the message names the file.
        return Result<QImage>::failure(
            QStringLiteral("Could not load \"%1\": %2").arg(path, image.error()));
    }
    return image;
}

Result<QImage> PictureFile::decodeBmp(const QByteArray& bytes) {
    BmpImage dib;
    Result<void> status = dib.loadFromBytes(bytes);
    // Decoding runs only after loading succeeds; the first step that fails gives the reason.
    if (status)
        status = dib.createDeviceBitmap();
    if (!status)
        return Result<QImage>::failure(status.error());
    return Result<QImage>::success(dib.deviceBitmap());
}

Result<QImage> PictureFile::decodeOther(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    // The buffer has no file name, so the reader picks the format from the bytes themselves.
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull()) {
        return Result<QImage>::failure(
            QStringLiteral("The file is not a BMP, PNG or JPEG picture (%1).")
                .arg(reader.errorString()));
    }
    return Result<QImage>::success(image);
}

} // namespace orendel
