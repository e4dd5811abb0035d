// SPDX-License-Identifier: GPL-3.0-or-later
#include "BmpBuilder.h"

#include "core/ByteWriter.h"

namespace orendel {

QByteArray BmpBuilder::build() const {
    // The body is the info header, the colour table and the gap. For smallPalette8 that is 40 + 16
    // + 0 = 56 bytes, so the pixel offset is 14 + 56 = 70 and the file size is 70 + 8 = 78.
    QByteArray body = infoHeader() + colours() + QByteArray(gap, '\0');
    ByteWriter file;
    file.writeBytes("BM");
    file.writeU32(static_cast<quint32>(14 + body.size() + pixels.size()));
    // This writes the two 16-bit reserved fields of the file header as one zero word.
    file.writeU32(0);
    file.writeU32(static_cast<quint32>(14 + body.size()));
    file.writeBytes(body);
    file.writeBytes(pixels);
    return file.take();
}

QByteArray BmpBuilder::infoHeader() const {
    ByteWriter header;
    header.writeU32(headerSize);
    // The 12-byte header stores width and height in 16 bits, so the casts cut off any higher bits.
    if (headerSize == 12) {
        header.writeU16(static_cast<quint16>(width));
        header.writeU16(static_cast<quint16>(height));
        header.writeU16(1);
        header.writeU16(bitsPerPixel);
        return header.take();
    }
    header.writeU32(static_cast<quint32>(width));
    header.writeU32(static_cast<quint32>(height));
    header.writeU16(1);
    header.writeU16(bitsPerPixel);
    header.writeU32(compression);
    // The image size field is the length of the pixel bytes as given, padding included.
    header.writeU32(static_cast<quint32>(pixels.size()));
    header.writeU32(2835); // 72 dpi
    header.writeU32(2835);
    header.writeU32(coloursUsed);
    header.writeU32(0);
    // The masks follow the 40 header bytes directly. With headerSize 40 they form a block after
    // the header; with a longer header they fall inside it.
    for (const quint32 mask : masks)
        header.writeU32(mask);
    QByteArray bytes = header.take();
    // Longer headers are padded with zeros up to headerSize. Because truncate is true,
    // leftJustified also cuts anything written past headerSize.
    if (headerSize > 40)
        bytes = bytes.leftJustified(headerSize, '\0', true);
    return bytes;
}

QByteArray BmpBuilder::colours() const {
    ByteWriter table;
    for (const QRgb colour : colourTable) {
        table.writeU8(static_cast<quint8>(qBlue(colour)));
        table.writeU8(static_cast<quint8>(qGreen(colour)));
        table.writeU8(static_cast<quint8>(qRed(colour)));
        // Entries are blue, green, red, plus a zero fourth byte after every header except the
        // 12-byte one.
        if (headerSize != 12)
            table.writeU8(0);
    }
    return table.take();
}

} // namespace orendel
