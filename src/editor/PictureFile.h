// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QImage>
#include <QString>

namespace orendel {

// Reads a picture file for a diary page. Files that begin with "BM" are
// Windows bitmaps and go through BmpImage, which checks every length; everything
// else (PNG, JPEG ...) goes through Qt's image readers. A failure says in
// words why the file gives no picture.
class PictureFile {
public:
    // Larger files are refused before they are read.
    static constexpr qint64 MaxFileSize = qint64{256} << 20;

    static Result<QImage> load(const QString& path);

private:
    static Result<QImage> decodeBmp(const QByteArray& bytes);
    static Result<QImage> decodeOther(const QByteArray& bytes);
};

} // namespace orendel
