// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/BmpImage.h"

#include "BmpBuilder.h"
#include "BmpFixture.h"
#include "TempDir.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace orendel {

namespace {

QByteArray fixture(const QString& name) {
    return readTestData(QStringLiteral("bmp/") + name);
}

// Failures are recorded with EXPECT rather than ASSERT because gtest's ASSERT macros can only be
// used in functions returning void. After a failed step, whatever deviceBitmap() holds is still
// returned, and the caller's size check then fails.
QImage decoded(const QByteArray& bytes) {
    BmpImage dib;
    const Result<void> loaded = dib.loadFromBytes(bytes);
    EXPECT_TRUE(loaded) << loaded.error().toStdString();
    const Result<void> made = dib.createDeviceBitmap();
    EXPECT_TRUE(made) << made.error().toStdString();
    return dib.deviceBitmap();
}

// The one-row picture `bmp` decodes to exactly the colours `expected`.
void expectRow(const BmpBuilder& bmp, const QList<QRgb>& expected) {
    const QImage image = decoded(bmp.build());
    // The size is asserted first so that the loop never indexes `expected` or the image past a
    // wrongly sized result. The streamed x names the failing column.
    ASSERT_EQ(image.size(), QSize(static_cast<int>(expected.size()), 1));
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(image.pixel(x, 0), expected[x]) << x;
}

void expectSameImage(const QImage& actual, const QImage& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    // Converting to RGB32 makes pixel() return opaque 0xffRRGGBB values for the reference,
    // whatever format the PNG was read in.
    const QImage reference = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // Only the first differing pixel is reported and the scan stops there, so a wholly
            // wrong picture gives one failure instead of thousands.
            if (actual.pixel(x, y) != reference.pixel(x, y)) {
                ADD_FAILURE() << "first difference at (" << x << ", " << y << "): " << std::hex
                              << actual.pixel(x, y) << " instead of " << reference.pixel(x, y);
                return;
            }
        }
    }
}

// Reads a little-endian 32-bit header field; offset + 4 must not exceed the size of `bytes`.
quint32 u32At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// Overwrites four bytes in place; the array must already reach offset + 4.
void setU32(QByteArray& bytes, qsizetype offset, quint32 value) {
    qToLittleEndian(value, bytes.data() + offset);
}

// The 100 x 50 drawing of rgb24_100x50.bmp: a blue field, a red square at the
// top left, a green one at the bottom right and one yellow pixel.
void expectDrawing(const QImage& image) {
    ASSERT_EQ(image.size(), QSize(100, 50));
    struct Spot {
        int x;
        int y;
        QRgb colour;
    };
    // Each square is checked at both of its corners and at the pixel just outside it, so (9,9) red
    // but (10,10) blue fixes the red square at 10 x 10. The two remaining image corners and the
    // yellow pixel's neighbour stay blue, so a flipped row or column order shows up.
    const Spot spots[] = {
        {0, 0, qRgb(255, 0, 0)},     {9, 9, qRgb(255, 0, 0)},     {10, 10, qRgb(32, 64, 128)},
        {99, 49, qRgb(0, 255, 0)},   {90, 40, qRgb(0, 255, 0)},   {89, 39, qRgb(32, 64, 128)},
        {50, 25, qRgb(255, 255, 0)}, {51, 25, qRgb(32, 64, 128)}, {99, 0, qRgb(32, 64, 128)},
        {0, 49, qRgb(32, 64, 128)},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(image.pixel(spot.x, spot.y), spot.colour) << spot.x << ", " << spot.y;
    }
}

// The same picture with its rows stored top-down and a negative height.
QByteArray topDown(const QByteArray& bottomUp) {
    // Offset 10 is the pixel-data offset in the 14-byte file header, and offset 22 is the height
    // field of the info header that follows it.
    const qsizetype offset = u32At(bottomUp, 10);
    const qint32 height = static_cast<qint32>(u32At(bottomUp, 22));
    // The stride comes from the pixel bytes divided by the rows, which assumes the file ends at
    // the last row. For rgb24_100x50.bmp: 15000 / 50 = 300.
    const qsizetype stride = (bottomUp.size() - offset) / height;
    QByteArray flipped = bottomUp.left(offset);
    // Copying rows from last to first reverses their stored order; the headers before `offset` are
    // kept unchanged.
    for (qint32 row = height - 1; row >= 0; --row)
        flipped += bottomUp.mid(offset + row * stride, stride);
    // A negative height marks top-down rows. For example, 50 is written as -50, i.e. 0xFFFFFFCE.
    setU32(flipped, 22, static_cast<quint32>(-height));
    return flipped;
}

// The same picture with `count` unused bytes before its pixel rows.
QByteArray withGap(QByteArray bytes, quint32 count) {
    const quint32 offset = u32At(bytes, 10);
    // The filler goes in at the old pixel offset, so headers and any colour table stay where they
    // were and only the offset field moves. The non-zero 0x5a bytes would show as wrong colours if
    // read as pixels.
    bytes.insert(offset, QByteArray(count, '\x5a'));
    setU32(bytes, 10, offset + count);
    return bytes;
}

// The same picture with its 40-byte header lengthened to `size` bytes.
QByteArray withLongerHeader(QByteArray bytes, quint32 size) {
    // Zero bytes are inserted right after the 40-byte info header, at file offset 54. Both the
    // header-size field and the pixel offset grow by the same amount, e.g. by 68 for a 108-byte
    // header.
    bytes.insert(14 + 40, QByteArray(size - 40, '\0'));
    setU32(bytes, 14, size);
    setU32(bytes, 10, u32At(bytes, 10) + size - 40);
    return bytes;
}

} // namespace

TEST(BmpImage, Reads24BitPictureAndItsHeaderFields) {
    BmpImage dib;
    const Result<void> loaded = dib.loadBmpFile(bmpFixturePath(QStringLiteral("rgb24_100x50.bmp")));
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    EXPECT_TRUE(dib.isLoaded());
    EXPECT_EQ(dib.headerSize(), 40u);
    EXPECT_EQ(dib.width(), 100);
    EXPECT_EQ(dib.height(), 50);
    EXPECT_EQ(dib.bitsPerPixel(), 24);
    EXPECT_EQ(dib.compression(), 0u);
    EXPECT_EQ(dib.coloursUsed(), 0u);
    EXPECT_TRUE(dib.colourTable().isEmpty());
    // 100 pixels x 3 bytes = 300, already a multiple of 4, so the rows carry no padding.
    EXPECT_EQ(dib.rowStride(), 300);
    // pixelRows() holds exactly stride x height bytes, without the gap or headers.
    EXPECT_EQ(dib.pixelRows().size(), 300 * 50);
    ASSERT_TRUE(dib.createDeviceBitmap());
    expectDrawing(dib.deviceBitmap());
}

TEST(BmpImage, LayoutVariantsOfOnePictureDecodeAlike) {
    const QByteArray rgb24 = fixture(QStringLiteral("rgb24_100x50.bmp"));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"24 bits, bottom-up", rgb24},
        {"24 bits, top-down", topDown(rgb24)},
        {"gap before the pixels", withGap(rgb24, 100)},
        {"108-byte header", withLongerHeader(rgb24, 108)},
        {"124-byte header", withLongerHeader(rgb24, 124)},
        {"32 bits, bit fields, 124-byte header", fixture(QStringLiteral("rgb32_v5_100x50.bmp"))},
        {"32 bits, top-down", topDown(fixture(QStringLiteral("rgb32_v5_100x50.bmp")))},
    };
    // Every layout must give the same drawing; SCOPED_TRACE names the case in any failure message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectDrawing(decoded(c.bytes));
    }
}

TEST(BmpImage, PixelsAreTakenFromThePixelOffset) {
    // A gap of garbage must not shift the picture: the first stored row is
    // the bottom one, so the green square stays at the bottom right.
    BmpImage dib;
    // A 3-byte gap leaves the pixel offset no longer a multiple of 4.
    ASSERT_TRUE(dib.loadFromBytes(withGap(fixture(QStringLiteral("rgb24_100x50.bmp")), 3)));
    EXPECT_EQ(dib.pixelRows().size(), 300 * 50);
    // The first stored pixel is the bottom-left one, (0,49), background blue qRgb(32,64,128). Its
    // bytes are stored blue, green, red: 0x80 0x40 0x20.
    EXPECT_EQ(dib.pixelRows().first(3).toByteArray(), QByteArray::fromHex("804020"));
}

TEST(BmpImage, FullColourTableOf256Entries) {
    QByteArray bytes = fixture(QStringLiteral("pal8_full_16x16.bmp"));
    // Offset 46 is the colours-used field; for 8 bits, both 0 and an explicit 256 must yield the
    // full 256-entry table.
    for (const quint32 coloursUsed : {0u, 256u}) {
        SCOPED_TRACE(coloursUsed);
        setU32(bytes, 46, coloursUsed);
        BmpImage dib;
        ASSERT_TRUE(dib.loadFromBytes(bytes));
        EXPECT_EQ(dib.colourTable().size(), 256);
        ASSERT_TRUE(dib.createDeviceBitmap());
        const QImage& image = dib.deviceBitmap();
        ASSERT_EQ(image.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(x + 16 * y, 17 * x, 255 - 17 * y))
                    << x << ", " << y;
        }
    }
}

TEST(BmpImage, ColourTableShortenedToTheColoursUsedCount) {
    // pal8_rose.bmp stores 256 entries of which the picture uses 100; cut the
    // table to those and say so in the colours-used field.
    QByteArray bytes = fixture(QStringLiteral("pal8_rose.bmp"));
    // Cuts the last 156 four-byte entries, starting after the first 100 entries at byte 54 + 400.
    // The colours-used field and the pixel offset are then adjusted by the same 624 bytes.
    bytes.remove(14 + 40 + 100 * 4, 156 * 4);
    setU32(bytes, 46, 100);
    setU32(bytes, 10, u32At(bytes, 10) - 156 * 4);
    BmpImage dib;
    ASSERT_TRUE(dib.loadFromBytes(bytes));
    EXPECT_EQ(dib.coloursUsed(), 100u);
    EXPECT_EQ(dib.colourTable().size(), 100);
    ASSERT_TRUE(dib.createDeviceBitmap());
    expectSameImage(dib.deviceBitmap(), QImage(bmpFixturePath(QStringLiteral("pal8_rose.png"))));
}

TEST(BmpImage, PicturesMatchTheirReferenceDecoding) {
    const struct {
        const char* bmp;
        const char* png;
        quint32 headerSize;
        quint16 bitsPerPixel;
        qsizetype tableSize;
    } cases[] = {
        {"pal8_rose.bmp", "pal8_rose.png", 40, 8, 256},
        {"pal4_rose.bmp", "pal4_rose.png", 40, 4, 16},
        {"mono_rose.bmp", "mono_rose.png", 40, 1, 2},
        {"core24_rose.bmp", "core24_rose.png", 12, 24, 0},
        {"core4_rose.bmp", "pal4_rose.png", 12, 4, 16},
    };
    // The 12-byte-header files use 3-byte table entries; core4_rose.bmp is the same picture as
    // pal4_rose.bmp, so it shares that reference PNG. The table size is 2^bits for indexed
    // pictures and 0 for 24 bits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bmp);
        BmpImage dib;
        const Result<void> loaded = dib.loadBmpFile(bmpFixturePath(QString::fromLatin1(c.bmp)));
        ASSERT_TRUE(loaded) << loaded.error().toStdString();
        EXPECT_EQ(dib.headerSize(), c.headerSize);
        EXPECT_EQ(dib.width(), 70);
        EXPECT_EQ(dib.height(), 46);
        EXPECT_EQ(dib.bitsPerPixel(), c.bitsPerPixel);
        EXPECT_EQ(dib.colourTable().size(), c.tableSize);
        ASSERT_TRUE(dib.createDeviceBitmap());
        expectSameImage(dib.deviceBitmap(), QImage(bmpFixturePath(QString::fromLatin1(c.png))));
    }
}

TEST(BmpImage, IndexedPixelsAreReadHighBitsFirst) {
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    QList<QRgb> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.append(qRgb(i, 2 * i, 3 * i));
    // Rows are read from the high bits of each byte first. Worked examples by case: 0xb0 0x40 is
    // 10110000 01000000, giving the ten 1-bit pixels listed. 0x1f 0x30 gives nibbles 1, 15 and 3.
    // In the short 8-bit table, 0x01 picks blue, while 0xff and 0x02 lie beyond the two entries
    // and show black. Each row is padded to 4 bytes.
    const struct {
        const char* name;
        BmpBuilder bmp;
        QList<QRgb> expected;
    } cases[] = {
        {"1 bit",
         {.width = 10,
          .bitsPerPixel = 1,
          .colourTable = {black, white},
          .pixels = QByteArray::fromHex("b0400000")},
         {white, black, white, white, black, black, black, black, black, white}},
        {"4 bits",
         {.width = 3,
          .bitsPerPixel = 4,
          .colourTable = sixteen,
          .pixels = QByteArray::fromHex("1f300000")},
         {sixteen[1], sixteen[15], sixteen[3]}},
        {"8 bits",
         {.width = 2,
          .bitsPerPixel = 8,
          .coloursUsed = 16,
          .colourTable = sixteen,
          .pixels = QByteArray::fromHex("0e070000")},
         {sixteen[14], sixteen[7]}},
        {"index beyond a short 8-bit table shows black",
         {.width = 3,
          .bitsPerPixel = 8,
          .coloursUsed = 2,
          .colourTable = {red, blue},
          .pixels = QByteArray::fromHex("01ff0200")},
         {blue, black, black}},
        {"index beyond a short 4-bit table shows black",
         {.width = 2,
          .bitsPerPixel = 4,
          .coloursUsed = 1,
          .colourTable = {red},
          .pixels = QByteArray::fromHex("0f000000")},
         {red, black}},
        {"12-byte header, 3-byte entries",
         {.headerSize = 12,
          .width = 2,
          .bitsPerPixel = 1,
          .colourTable = {red, blue},
          .pixels = QByteArray::fromHex("40000000")},
         {red, blue}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRow(c.bmp, c.expected);
    }
}

TEST(BmpImage, SixteenAndThirtyTwoBitPixelsFollowTheirMasks) {
    // Worked examples for the mask cases: 0x7c00 fills the 5-bit red field, giving 255, and 0x0010
    // is blue 16 of 31, widened to 132. With a red mask of 0xFF, the value 0x004080c0 gives red
    // 0xc0, green 0x80 and blue 0x40.
    const struct {
        const char* name;
        BmpBuilder bmp;
        QList<QRgb> expected;
    } cases[] = {
        {"16 bits, plain 5-5-5",
         {.width = 2, .bitsPerPixel = 16, .pixels = QByteArray::fromHex("007c1000")},
         {qRgb(255, 0, 0), qRgb(0, 0, 132)}},
        {"16 bits, 5-6-5 masks after the 40-byte header",
         {.width = 2,
          .bitsPerPixel = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = QByteArray::fromHex("e007ffff")},
         {qRgb(0, 255, 0), qRgb(255, 255, 255)}},
        {"32 bits, plain: the fourth byte is ignored",
         {.width = 1, .bitsPerPixel = 32, .pixels = QByteArray::fromHex("332211ff")},
         {qRgb(0x11, 0x22, 0x33)}},
        {"32 bits, red in the low byte, masks in a 56-byte header",
         {.headerSize = 56,
          .width = 1,
          .bitsPerPixel = 32,
          .compression = 3,
          .masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
          .pixels = QByteArray::fromHex("c0804000")},
         {qRgb(0xc0, 0x80, 0x40)}},
        {"32 bits, a zero mask gives zero",
         {.width = 1,
          .bitsPerPixel = 32,
          .compression = 3,
          .masks = {0, 0xFF00, 0xFF},
          .pixels = QByteArray::fromHex("ffffffff")},
         {qRgb(0, 255, 255)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRow(c.bmp, c.expected);
    }
}

TEST(BmpImage, FailedLoadKeepsThePreviousBitmap) {
    BmpImage dib;
    ASSERT_TRUE(dib.loadBmpFile(bmpFixturePath(QStringLiteral("rgb24_100x50.bmp"))));
    const QString broken = bmpFixturePath(QStringLiteral("broken_truncated_rows.bmp"));
    // The truncated file must fail without disturbing the picture loaded before it.
    const Result<void> status = dib.loadBmpFile(broken);
    ASSERT_FALSE(status);
    // The error names both the file and the reason. Afterwards path() already reports the broken
    // file, although width and pixels still belong to the earlier picture.
    EXPECT_TRUE(status.error().contains(broken)) << status.error().toStdString();
    EXPECT_TRUE(status.error().contains(QStringLiteral("pixel rows run past the end")))
        << status.error().toStdString();
    EXPECT_EQ(dib.path(), broken);
    ASSERT_TRUE(dib.isLoaded());
    EXPECT_EQ(dib.width(), 100);
    ASSERT_TRUE(dib.createDeviceBitmap());
    expectDrawing(dib.deviceBitmap());
}

TEST(BmpImage, MissingFileIsReportedWithItsPath) {
    TempDir dir;
    // TempDir gives a fresh folder, so absent.bmp does not exist there.
    const QString path = dir.filePath(QStringLiteral("absent.bmp"));
    BmpImage dib;
    const Result<void> status = dib.loadBmpFile(path);
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().contains(path)) << status.error().toStdString();
    EXPECT_FALSE(dib.isLoaded());
    // With nothing loaded, no device bitmap can be made.
    EXPECT_FALSE(dib.createDeviceBitmap());
}

TEST(BmpImage, RleCompressedFileIsRefusedInWords) {
    BmpImage dib;
    const Result<void> status =
        dib.loadBmpFile(bmpFixturePath(QStringLiteral("broken_rle8_rose.bmp")));
    ASSERT_FALSE(status);
    EXPECT_TRUE(
        status.error().contains(QStringLiteral("RLE-compressed BMP pictures are not supported")))
        << status.error().toStdString();
    // A refused compression leaves nothing loaded.
    EXPECT_FALSE(dib.isLoaded());
}

TEST(BmpImage, EmptyPathDropsTheLoadedBitmapButNotTheMadePicture) {
    BmpImage dib;
    ASSERT_TRUE(dib.loadBmpFile(bmpFixturePath(QStringLiteral("rgb24_100x50.bmp"))));
    ASSERT_TRUE(dib.createDeviceBitmap());
    // An empty path clears the loaded data, path and width, but not the device bitmap made
    // earlier.
    EXPECT_FALSE(dib.loadBmpFile(QString()));
    EXPECT_FALSE(dib.isLoaded());
    EXPECT_TRUE(dib.path().isEmpty());
    EXPECT_EQ(dib.width(), 0);
    EXPECT_TRUE(dib.pixelRows().isEmpty());
    const Result<void> made = dib.createDeviceBitmap();
    EXPECT_FALSE(made);
    // The failing call keeps the earlier device bitmap, which still shows the drawing.
    EXPECT_EQ(made.error(), QStringLiteral("No BMP picture is loaded."));
    expectDrawing(dib.deviceBitmap());
}

} // namespace orendel
