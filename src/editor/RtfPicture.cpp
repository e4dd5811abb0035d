// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfPicture.h"

#include "BmpImage.h"
#include "RtfTokenizer.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

namespace orendel {

namespace {

constexpr double TwipsPerPixel = 15;     // at 96 dots per inch
constexpr double HimetricPerInch = 2540; // metafile sizes are in 0.01 mm
constexpr double PixelsPerInch = 96;
constexpr QRgb PlaceholderGrey = 0xFFC0C0C0;

constexpr qsizetype BmpFileHeaderSize = 14;
constexpr quint32 BmpCoreHeaderSize = 12;
constexpr quint32 BmpInfoHeaderSize = 40;
constexpr quint32 BmpBitfields = 3;

qint64 area(QSize size) {
    return qint64{size.width()} * size.height();
}

quint32 readU32(QByteArrayView bytes, qsizetype at) {
    return at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.data() + at) : 0;
}

quint16 readU16(QByteArrayView bytes, qsizetype at) {
    return at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.data() + at) : 0;
}

// Where the pixel rows of a packed bitmap (information header, colour masks,
// colour table, rows) begin, counted from the start of a BMP file holding it.
qint64 bmpPixelOffset(QByteArrayView dib) {
    const quint32 headerSize = readU32(dib, 0);
    qint64 tableBytes = 0;
    if (headerSize == BmpCoreHeaderSize) {
        const quint16 bits = readU16(dib, 10);
        tableBytes = bits <= 8 ? (qint64{1} << bits) * 3 : 0;
    } else {
        const quint16 bits = std::min<quint16>(readU16(dib, 14), 32);
        const quint32 used = readU32(dib, 32);
        qint64 entries = used;
        if (bits <= 8)
            entries = used > 0 && used < (1u << bits) ? used : qint64{1} << bits;
        const bool masks = headerSize == BmpInfoHeaderSize && readU32(dib, 16) == BmpBitfields;
        tableBytes = entries * 4 + (masks ? 12 : 0);
    }
    return std::min<qint64>(BmpFileHeaderSize + headerSize + tableBytes,
                            BmpFileHeaderSize + dib.size());
}

// A BMP file made of the 14-byte file header and the packed bitmap.
QByteArray bmpFileOf(QByteArrayView dib) {
    QByteArray file(BmpFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(BmpFileHeaderSize + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(bmpPixelOffset(dib)), file.data() + 10);
    file.append(dib);
    return file;
}

// Whether every chunk of PNG data ends within the data. libpng sets aside
// room for a chunk as long as its header says before reading it, so a
// damaged length would make a few bytes of page ask for up to 2 GB.
// Data without the PNG signature is left to the decoder to refuse.
bool pngChunksFit(QByteArrayView png) {
    constexpr QByteArrayView Signature = "\x89PNG\r\n\x1a\n";
    constexpr qsizetype ChunkFrame = 12; // length, type and checksum
    if (!png.startsWith(Signature))
        return true;
    for (qsizetype at = Signature.size(); at + 8 <= png.size();) {
        const qint64 length = qFromBigEndian<quint32>(png.data() + at);
        if (length > png.size() - at - ChunkFrame)
            return false;
        if (png.sliced(at + 4, 4) == "IEND")
            break;
        at += ChunkFrame + length;
    }
    return true;
}

QImage placeholder() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(PlaceholderGrey);
    return image;
}

} // namespace

void RtfPicture::appendHex(QByteArrayView text) {
    m_pieces.push_back({text, false});
}

void RtfPicture::appendBinary(QByteArrayView data) {
    m_pieces.push_back({data, true});
}

// The bytes of the pieces: hexadecimal text read two digits a byte,
// anything else in it ignored.
QByteArray RtfPicture::data() const {
    qsizetype capacity = 0;
    for (const Piece& piece : m_pieces)
        capacity += piece.binary ? piece.bytes.size() : piece.bytes.size() / 2 + 1;
    QByteArray bytes(capacity, Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype size = 0;
    int pendingNibble = -1;
    for (const Piece& piece : m_pieces) {
        if (piece.binary) {
            std::copy(piece.bytes.begin(), piece.bytes.end(), out + size);
            size += piece.bytes.size();
            continue;
        }
        for (const char c : piece.bytes) {
            const int value = RtfTokenizer::hexDigitValue(c);
            if (value < 0)
                continue;
            if (pendingNibble < 0) {
                pendingNibble = value;
            } else {
                out[size++] = static_cast<char>(pendingNibble * 16 + value);
                pendingNibble = -1;
            }
        }
    }
    bytes.resize(size);
    return bytes;
}

std::optional<RtfPicture::Shown> RtfPicture::shown(qint64& pixelBudget) const {
    const Decoded decoded = decode(pixelBudget);
    const QSizeF size = displaySize(decoded.size);
    if (size.isEmpty())
        return std::nullopt;
    if (decoded.image.isNull())
        return Shown{placeholder(), size, true};
    return Shown{decoded.image, size};
}

bool RtfPicture::isShown() const {
    const bool sidesGiven =
        (m_goalWidth > 0 || m_pixelWidth > 0) && (m_goalHeight > 0 || m_pixelHeight > 0);
    return sidesGiven || !displaySize(dataSize()).isEmpty();
}

RtfPicture::Decoded RtfPicture::decode(qint64& pixelBudget) const {
    switch (m_kind) {
    case Kind::Png:
        return decodeEncoded(data(), "png", pixelBudget);
    case Kind::Jpeg:
        return decodeEncoded(data(), "jpeg", pixelBudget);
    case Kind::Dib:
        return decodeDib(data(), pixelBudget);
    case Kind::Metafile:
    case Kind::Unknown:
        break;
    }
    return {};
}

// The size decode() finds, without decoding pixels: none are spent.
QSize RtfPicture::dataSize() const {
    qint64 noPixels = 0;
    return decode(noPixels).size;
}

RtfPicture::Decoded RtfPicture::decodeEncoded(const QByteArray& data, const char* format,
                                              qint64& pixelBudget) const {
    if (!pngChunksFit(data))
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    if (area(size) > pixelBudget)
        return {QImage(), size};
    const QImage image = reader.read();
    pixelBudget -= area(image.size());
    return {image, size};
}

RtfPicture::Decoded RtfPicture::decodeDib(const QByteArray& data, qint64& pixelBudget) const {
    BmpImage dib;
    if (!dib.loadFromBytes(bmpFileOf(data)))
        return {};
    const QSize size(dib.width(), static_cast<int>(qAbs(qint64{dib.height()})));
    if (area(size) > pixelBudget || !dib.createDeviceBitmap())
        return {QImage(), size};
    pixelBudget -= area(size);
    return {dib.deviceBitmap(), size};
}

QSizeF RtfPicture::displaySize(QSize decodedSize) const {
    return {shownSide(m_goalWidth, decodedSize.width(), m_pixelWidth, m_scaleX),
            shownSide(m_goalHeight, decodedSize.height(), m_pixelHeight, m_scaleY)};
}

// One side as shown: the goal when the group gives one, else the picture's
// own size; then the group's scale.
double RtfPicture::shownSide(int goal, int decodedSide, int pixelSide, int scale) const {
    double side = goal > 0          ? goal / TwipsPerPixel
                  : decodedSide > 0 ? decodedSide
                                    : naturalSide(pixelSide);
    side *= (scale > 0 ? scale : 100) / 100.0;
    return std::min(side, MaxDisplaySide);
}

// \picw and \pich count pixels for bitmaps and 0.01 mm for metafiles.
double RtfPicture::naturalSide(int pixelSide) const {
    if (pixelSide <= 0)
        return 0;
    return m_kind == Kind::Metafile ? pixelSide * PixelsPerInch / HimetricPerInch : pixelSide;
}

} // namespace orendel
