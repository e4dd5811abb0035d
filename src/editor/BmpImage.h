// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>
#include <array>

namespace orendel {

class ByteReader;

// One Windows bitmap (.bmp) read whole, for inserting into a diary page.
// Every length in the file is checked against the bytes present before it is
// used, so a damaged file is refused with a reason rather than read beyond its
// end. Uncompressed pictures of 1, 4, 8, 16, 24 and 32 bits per pixel are
// understood, with the 12-byte OS/2 header or the 40-byte header and its
// longer successors.
class BmpImage {
public:
    // Pictures with more pixels than this are refused, which bounds the memory
    // that decoding may take (four bytes per pixel).
    static constexpr qint64 MaxPixelCount = qint64{1} << 26;

    // Reads the file at `path`. The path is remembered whatever happens. An
    // empty path drops the loaded bitmap; any other failure keeps it.
    Result<void> loadBmpFile(const QString& path);
    // The same checks for a whole file held in memory.
    Result<void> loadFromBytes(const QByteArray& file);

    // Decodes the loaded bitmap into deviceBitmap(). Without a loaded bitmap
    // this fails and the previous picture stays.
    Result<void> createDeviceBitmap();
    const QImage& deviceBitmap() const { return m_deviceBitmap; }

    bool isLoaded() const { return !m_file.isEmpty(); }
    const QString& path() const { return m_path; }

    // The information header's fields; a negative height means the rows are
    // stored top-down.
    quint32 headerSize() const { return m_layout.headerSize; }
    qint32 width() const { return m_layout.width; }
    qint32 height() const { return m_layout.height; }
    quint16 bitsPerPixel() const { return m_layout.bitsPerPixel; }
    quint32 compression() const { return m_layout.compression; }
    quint32 coloursUsed() const { return m_layout.coloursUsed; }

    // The colours that pixel indices of 1, 4 and 8 bits select; empty for
    // other depths.
    const QList<QRgb>& colourTable() const { return m_layout.colourTable; }
    // The stored pixel rows, each rowStride() bytes long, in file order.
    QByteArrayView pixelRows() const;
    qsizetype rowStride() const { return m_layout.rowStride; }

private:
    struct Layout {
        quint32 headerSize = 0;
        qint32 width = 0;
        qint32 height = 0;
        quint16 bitsPerPixel = 0;
        quint32 compression = 0;
        quint32 coloursUsed = 0;
        std::array<quint32, 3> masks{}; // red, green, blue of 16- and 32-bit pixels
        QList<QRgb> colourTable;
        qsizetype pixelOffset = 0; // from the start of the file
        qsizetype rowStride = 0;
        qsizetype rowCount = 0;
    };

    static Result<Layout> parse(QByteArrayView file);
    static Result<void> readInfoHeader(ByteReader& reader, Layout& layout);
    static Result<void> checkFormat(const Layout& layout);
    static Result<void> checkSize(const Layout& layout);
    static Result<void> readMasks(ByteReader& reader, Layout& layout);
    static Result<void> readColourTable(ByteReader& reader, Layout& layout);
    static Result<void> placePixelRows(qsizetype fileSize, quint32 pixelOffset, Layout& layout);

    QImage decode() const;
    QRgb pixelColour(QByteArrayView row, qsizetype x) const;
    QRgb maskedColour(quint32 value) const;
    QRgb tableColour(quint32 index) const;

    QByteArray m_file;
    Layout m_layout;
    QImage m_deviceBitmap;
    QString m_path;
};

} // namespace orendel
