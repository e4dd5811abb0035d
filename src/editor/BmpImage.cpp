// SPDX-License-Identifier: GPL-3.0-or-later
#include "BmpImage.h"

#include "core/ByteReader.h"
#include "core/SafeFile.h"

#include <QtEndian>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace orendel {

namespace {

constexpr qsizetype FileHeaderSize = 14;
constexpr quint32 CoreHeaderSize = 12;
constexpr quint32 InfoHeaderSize = 40;
constexpr quint32 V2HeaderSize = 52; // the first with colour masks inside
// Only these information-header sizes are accepted; readInfoHeader rejects every other size.
constexpr quint32 KnownHeaderSizes[] = {CoreHeaderSize, InfoHeaderSize, V2HeaderSize, 56, 108, 124};

constexpr quint32 CompressionRgb = 0;
constexpr quint32 CompressionRle8 = 1;
constexpr quint32 CompressionRle4 = 2;
constexpr quint32 CompressionBitfields = 3;

// Holds the largest picture allowed at 32 bits per pixel, with room for a gap.
constexpr qint64 MaxFileSize = BmpImage::MaxPixelCount * 4 + (qint64{1} << 20);

// 5-5-5 for 16 bits and 8-8-8 for 32 bits, when the file gives no masks.
constexpr std::array<quint32, 3> Masks16 = {0x7C00, 0x03E0, 0x001F};
constexpr std::array<quint32, 3> Masks32 = {0x00FF0000, 0x0000FF00, 0x000000FF};

// Wraps a reason as a failed Result<void>, so each check below is a single return.
Result<void> fail(const QString& reason) {
    return Result<void>::failure(reason);
}

bool isKnownHeaderSize(quint32 size) {
    for (const quint32 known : KnownHeaderSizes) {
        if (size == known)
            return true;
    }
    return false;
}

bool isSupportedDepth(quint16 bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

// The channel that `mask` selects, scaled to 0..255.
int maskedChannel(quint32 value, quint32 mask) {
    // A zero mask selects no bits; returning 0 here also avoids dividing by a zero maximum.
    if (mask == 0)
        return 0;
    // Scaled with rounding, for example mask 0x03E0: shift 5, maximum 31, so channel 31 gives 255
    // and channel 16 gives (4080 + 15) / 31 = 132. The 64-bit arithmetic keeps channel * 255 from
    // overflowing for a full 32-bit mask.
    const int shift = std::countr_zero(mask);
    const quint64 maximum = mask >> shift;
    const quint64 channel = (value & mask) >> shift;
    return static_cast<int>((channel * 255 + maximum / 2) / maximum);
}

quint8 byteAt(QByteArrayView row, qsizetype index) {
    return static_cast<quint8>(row[index]);
}

} // namespace

Result<void> BmpImage::loadBmpFile(const QString& path) {
    // The path is kept even when loading fails; only an empty path also drops the loaded bytes and
    // layout.
    m_path = path;
    if (path.isEmpty()) {
        m_file.clear();
        m_layout = {};
        return fail(QStringLiteral("No BMP file was chosen."));
    }
    // MaxFileSize makes SafeFile refuse a larger file before reading it; its error already names
    // the path.
    const Result<QByteArray> file = SafeFile::read(path, MaxFileSize);
    if (!file)
        return fail(file.error());
    const Result<void> loaded = loadFromBytes(file.value());
    if (!loaded)
        return fail(QStringLiteral("Could not load \"%1\": %2").arg(path, loaded.error()));
    return loaded;
}

Result<void> BmpImage::loadFromBytes(const QByteArray& file) {
    Result<Layout> layout = parse(file);
    if (!layout)
        return fail(layout.error());
    // The file and layout are replaced only after parsing succeeds, so a failed load keeps the
    // previous picture.
    m_file = file;
    m_layout = std::move(layout).value();
    return Result<void>::success();
}

Result<BmpImage::Layout> BmpImage::parse(QByteArrayView file) {
    // The signature is checked first, so a file shorter than two bytes is reported as not a BMP
    // picture rather than as too short.
    if (!file.startsWith("BM"))
        return Result<Layout>::failure(
            QStringLiteral("The file is not a BMP picture: it does not begin with \"BM\"."));
    if (file.size() < FileHeaderSize)
        return Result<Layout>::failure(
            QStringLiteral("The file is too short to be a BMP picture."));
    ByteReader reader(file);
    // After these 10 bytes the reader stands at the pixel offset field.
    reader.skip(10); // signature, file size, reserved
    const quint32 pixelOffset = reader.readU32();
    Layout layout;
    // Each step runs only if every earlier one succeeded. They must stay in this order: the reader
    // moves forward through the masks and then the colour table, and checkFormat must pass first
    // so that readColourTable's shift is bounded by a supported depth.
    Result<void> status = readInfoHeader(reader, layout);
    if (status)
        status = checkFormat(layout);
    if (status)
        status = readMasks(reader, layout);
    if (status)
        status = readColourTable(reader, layout);
    if (status)
        status = placePixelRows(file.size(), pixelOffset, layout);
    if (!status)
        return Result<Layout>::failure(status.error());
    return Result<Layout>::success(std::move(layout));
}

Result<void> BmpImage::readInfoHeader(ByteReader& reader, Layout& layout) {
    const QString beyond = QStringLiteral("The information header runs past the end of the file.");
    layout.headerSize = reader.readU32();
    if (!reader.ok())
        return fail(beyond);
    if (!isKnownHeaderSize(layout.headerSize)) {
        return fail(QStringLiteral("The information header size %1 is not one of a BMP picture.")
                        .arg(layout.headerSize));
    }
    // Requiring the rest of the header at once lets the field reads below go unchecked.
    const qsizetype headerEnd = FileHeaderSize + layout.headerSize;
    if (!reader.require(headerEnd - reader.position()))
        return fail(beyond);
    // The core header holds 16-bit unsigned sizes and no compression or colour count, so those
    // Layout fields keep their defaults.
    if (layout.headerSize == CoreHeaderSize) {
        layout.width = reader.readU16();
        layout.height = reader.readU16();
        reader.skip(2); // planes
        layout.bitsPerPixel = reader.readU16();
        return Result<void>::success();
    }
    // Read as signed: a negative height marks rows stored top-down, which decode() honours.
    layout.width = static_cast<qint32>(reader.readU32());
    layout.height = static_cast<qint32>(reader.readU32());
    reader.skip(2); // planes
    layout.bitsPerPixel = reader.readU16();
    layout.compression = reader.readU32();
    reader.skip(12); // image size, resolution
    layout.coloursUsed = reader.readU32();
    reader.skip(4); // important colours
    // Headers of 52 bytes or more carry the three colour masks right after the 40-byte fields.
    if (layout.headerSize >= V2HeaderSize) {
        for (quint32& mask : layout.masks)
            mask = reader.readU32();
    }
    // Leaves the reader at the end of the header, where masks or the colour table begin.
    reader.skip(headerEnd - reader.position());
    return Result<void>::success();
}

Result<void> BmpImage::checkFormat(const Layout& layout) {
    if (!isSupportedDepth(layout.bitsPerPixel)) {
        return fail(QStringLiteral("BMP pictures with %1 bits per pixel are not supported.")
                        .arg(layout.bitsPerPixel));
    }
    // Only uncompressed and bitfield pictures pass; both RLE types and any unknown type are
    // refused.
    switch (layout.compression) {
    case CompressionRgb:
        break;
    case CompressionBitfields:
        if (layout.bitsPerPixel != 16 && layout.bitsPerPixel != 32)
            return fail(QStringLiteral("Colour masks need 16 or 32 bits per pixel."));
        break;
    case CompressionRle8:
    case CompressionRle4:
        return fail(QStringLiteral("RLE-compressed BMP pictures are not supported."));
    default:
        return fail(
            QStringLiteral("BMP compression type %1 is not supported.").arg(layout.compression));
    }
    return checkSize(layout);
}

Result<void> BmpImage::checkSize(const Layout& layout) {
    // The minimum int32 is refused because its magnitude, 2^31, does not fit in the int that
    // decode() casts the row count to.
    if (layout.width <= 0 || layout.height == 0 ||
        layout.height == std::numeric_limits<qint32>::min()) {
        return fail(QStringLiteral("The picture size %1 x %2 is not valid.")
                        .arg(layout.width)
                        .arg(layout.height));
    }
    // Widened to 64 bits: the largest width times the largest magnitude still fits.
    if (qint64{layout.width} * qAbs(qint64{layout.height}) > MaxPixelCount) {
        return fail(QStringLiteral("The picture is too large (%1 x %2 pixels).")
                        .arg(layout.width)
                        .arg(qAbs(qint64{layout.height})));
    }
    return Result<void>::success();
}

Result<void> BmpImage::readMasks(ByteReader& reader, Layout& layout) {
    if (layout.bitsPerPixel != 16 && layout.bitsPerPixel != 32)
        return Result<void>::success();
    // Uncompressed 16- and 32-bit pictures always use the default masks, replacing any masks read
    // with a long header.
    if (layout.compression == CompressionRgb) {
        layout.masks = layout.bitsPerPixel == 16 ? Masks16 : Masks32;
        return Result<void>::success();
    }
    if (layout.headerSize >= V2HeaderSize)
        return Result<void>::success(); // read with the header
    // With a 40-byte header and bitfields, the three masks follow the header directly.
    for (quint32& mask : layout.masks)
        mask = reader.readU32();
    if (!reader.ok())
        return fail(QStringLiteral("The colour masks run past the end of the file."));
    return Result<void>::success();
}

Result<void> BmpImage::readColourTable(ByteReader& reader, Layout& layout) {
    if (layout.bitsPerPixel > 8)
        return Result<void>::success();
    // The full table has 2^depth entries (2, 16 or 256). A smaller non-zero colour count cuts it:
    // 8 bits with 20 colours used reads 20 entries.
    qsizetype entries = qsizetype{1} << layout.bitsPerPixel;
    if (layout.coloursUsed > 0 && layout.coloursUsed < entries)
        entries = layout.coloursUsed;
    // Core tables store blue, green and red; the others add one reserved byte, skipped below.
    const qsizetype entrySize = layout.headerSize == CoreHeaderSize ? 3 : 4;
    if (!reader.require(entries * entrySize))
        return fail(QStringLiteral("The colour table runs past the end of the file."));
    layout.colourTable.reserve(entries);
    for (qsizetype i = 0; i < entries; ++i) {
        const quint8 blue = reader.readU8();
        const quint8 green = reader.readU8();
        const quint8 red = reader.readU8();
        reader.skip(entrySize - 3);
        layout.colourTable.append(qRgb(red, green, blue));
    }
    return Result<void>::success();
}

Result<void> BmpImage::placePixelRows(qsizetype fileSize, quint32 pixelOffset, Layout& layout) {
    // The table may overlap the rows, as the platform reads each from its own
    // position; only the headers themselves cannot hold pixels.
    if (pixelOffset < FileHeaderSize + layout.headerSize)
        return fail(
            QStringLiteral("The pixel offset %1 lies inside the headers.").arg(pixelOffset));
    // checkSize bounds width x rows, so none of these products can overflow.
    layout.rowCount = qAbs(qsizetype{layout.height});
    // Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
    // bytes, width 10 at 1 bit gives 4.
    layout.rowStride = (qsizetype{layout.width} * layout.bitsPerPixel + 31) / 32 * 4;
    // Testing the offset against the file size first keeps the subtraction from going negative.
    if (pixelOffset > fileSize || layout.rowStride * layout.rowCount > fileSize - pixelOffset)
        return fail(QStringLiteral("The pixel rows run past the end of the file."));
    layout.pixelOffset = pixelOffset;
    return Result<void>::success();
}

QByteArrayView BmpImage::pixelRows() const {
    // Relies on the layout that parse() checked, which fits these rows inside m_file.
    return QByteArrayView(m_file).sliced(m_layout.pixelOffset,
                                         m_layout.rowStride * m_layout.rowCount);
}

Result<void> BmpImage::createDeviceBitmap() {
    if (!isLoaded())
        return fail(QStringLiteral("No BMP picture is loaded."));
    // decode() returns a null image only when QImage cannot allocate the pixels, hence the memory
    // message.
    m_deviceBitmap = decode();
    if (m_deviceBitmap.isNull()) {
        return fail(QStringLiteral("There is not enough memory for a picture of %1 x %2 pixels.")
                        .arg(m_layout.width)
                        .arg(m_layout.rowCount));
    }
    return Result<void>::success();
}

QImage BmpImage::decode() const {
    // Format_RGB32 scan lines are arrays of QRgb, which is what allows the memcpy of each row
    // below.
    QImage image(m_layout.width, static_cast<int>(m_layout.rowCount), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const QByteArrayView rows = pixelRows();
    std::vector<QRgb> line(static_cast<size_t>(m_layout.width));
    for (int y = 0; y < image.height(); ++y) {
        // By default rows are stored bottom-up, so output row 0 comes from stored row rowCount -
        // 1; a negative height stores them top-down.
        const qsizetype stored = m_layout.height < 0 ? y : m_layout.rowCount - 1 - y;
        const QByteArrayView row = rows.sliced(stored * m_layout.rowStride, m_layout.rowStride);
        for (size_t x = 0; x < line.size(); ++x)
            line[x] = pixelColour(row, static_cast<qsizetype>(x));
        std::memcpy(image.scanLine(y), line.data(), line.size() * sizeof(QRgb));
    }
    return image;
}

QRgb BmpImage::pixelColour(QByteArrayView row, qsizetype x) const {
    const int depth = m_layout.bitsPerPixel;
    switch (depth) {
    case 24:
        // 24-bit pixels are stored as blue, green and red bytes.
        return qRgb(byteAt(row, 3 * x + 2), byteAt(row, 3 * x + 1), byteAt(row, 3 * x));
    case 16:
        // 16- and 32-bit pixels are little-endian words, split into channels by the masks.
        return maskedColour(qFromLittleEndian<quint16>(row.data() + 2 * x));
    case 32:
        return maskedColour(qFromLittleEndian<quint32>(row.data() + 4 * x));
    default: {
        // Indices are packed from the high bits of each byte down.
        const qsizetype bit = x * depth;
        // For example, at 4 bits x = 2 starts at bit 8, giving shift 4, the high nibble of byte 1;
        // x = 3 gives shift 0, its low nibble. At 1 bit, x = 0 gives shift 7.
        const int shift = 8 - depth - static_cast<int>(bit % 8);
        return tableColour((quint32{byteAt(row, bit / 8)} >> shift) & ((1u << depth) - 1));
    }
    }
}

QRgb BmpImage::maskedColour(quint32 value) const {
    // The masks are in red, green, blue order.
    const std::array<quint32, 3>& masks = m_layout.masks;
    return qRgb(maskedChannel(value, masks[0]), maskedChannel(value, masks[1]),
                maskedChannel(value, masks[2]));
}

// An index beyond a short table shows black.
QRgb BmpImage::tableColour(quint32 index) const {
    return index < static_cast<quint32>(m_layout.colourTable.size()) ? m_layout.colourTable[index]
                                                                     : qRgb(0, 0, 0);
}

} // namespace orendel
