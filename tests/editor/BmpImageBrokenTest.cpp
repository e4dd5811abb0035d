// SPDX-License-Identifier: GPL-3.0-or-later
#include "BmpBuilder.h"
#include "TempDir.h"
#include "editor/BmpImage.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace orendel {

namespace {

// A 3 x 2 picture of 8 bits with a 4-colour table: 78 bytes in all.
QByteArray smallPalette8() {
    // The file is 14 + 40 + 4 × 4 + 8 = 78 bytes. Each row has three one-byte pixels padded to
    // four bytes, and the pixel offset is 70.
    return BmpBuilder{
        .width = 3,
        .height = 2,
        .bitsPerPixel = 8,
        .coloursUsed = 4,
        .colourTable = {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9), qRgb(10, 11, 12)},
        .pixels = QByteArray::fromHex("00010200 03020100")}
        .build();
}

// 16 bits with masks after a 40-byte header.
QByteArray smallBitfields16() {
    // Three 4-byte masks follow the 40-byte header. The single row of two 16-bit pixels fills
    // exactly 4 bytes, so the file is 14 + 40 + 12 + 4 = 70 bytes.
    return BmpBuilder{.width = 2,
                      .height = 1,
                      .bitsPerPixel = 16,
                      .compression = 3,
                      .masks = {0xF800, 0x07E0, 0x001F},
                      .pixels = QByteArray::fromHex("e007ffff")}
        .build();
}

// The 12-byte header with a 16-colour table of 3-byte entries.
QByteArray smallCore4() {
    // Three 4-bit pixels take 2 bytes, padded to 4. The file is 14 + 12 + 16 × 3 + 4 = 78 bytes.
    return BmpBuilder{.headerSize = 12,
                      .width = 3,
                      .height = 1,
                      .bitsPerPixel = 4,
                      .colourTable = QList<QRgb>(16, qRgb(9, 9, 9)),
                      .pixels = QByteArray::fromHex("12300000")}
        .build();
}

// Works on its own copy of the bytes and overwrites the field at offset low byte first.
QByteArray withU32(QByteArray bytes, qsizetype offset, quint32 value) {
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

QByteArray withU16(QByteArray bytes, qsizetype offset, quint16 value) {
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

// Keeps the two's-complement bit pattern, so -3 is written as 0xFFFFFFFD.
quint32 asU32(qint32 value) {
    return static_cast<quint32>(value);
}

// Offsets of the fields in a file with a 40-byte header.
constexpr qsizetype PixelOffset = 10;
// The 14-byte file header comes first, so the info header's own size field sits at 14, followed by
// width, height, planes at 26, bits per pixel, compression and, at 46, the number of colours used.
constexpr qsizetype HeaderSize = 14;
constexpr qsizetype Width = 18;
constexpr qsizetype Height = 22;
constexpr qsizetype BitsPerPixel = 28;
constexpr qsizetype Compression = 30;
constexpr qsizetype ColoursUsed = 46;

struct BrokenCase {
    const char* name;
    QByteArray bytes;
    const char* reason;
};

// Each case damages one or two fields of the good 78-byte file, or cuts it short, and gives a
// fragment the error message must contain.
std::vector<BrokenCase> brokenCases() {
    const QByteArray good = smallPalette8();
    const qint32 int32Max = std::numeric_limits<qint32>::max();
    const qint32 int32Min = std::numeric_limits<qint32>::min();
    QByteArray wrongMagic = good;
    // Changing the second byte alone is enough to fail the "BM" check.
    wrongMagic[1] = 'A';
    // Colours-used 0 asks for the full 256-entry table of 8 bits. An 8193 × 8192 size is refused
    // as too large, while 8192 × 8192 passes that check and only fails on the missing rows. Offset
    // 78 leaves no bytes for rows, and offset 20 falls before 70. Height 3 or -3 needs 12 bytes of
    // rows where only 8 exist, and chopping one byte leaves 7. The core and mask cuts keep 15 of
    // 16 entries and 2 of 3 masks.
    return {
        {"broken_magic", wrongMagic, "does not begin with \"BM\""},
        {"broken_empty", QByteArray(), "does not begin with \"BM\""},
        {"broken_png", QByteArray::fromHex("89504e470d0a1a0a"), "does not begin with \"BM\""},
        {"broken_short_file_header", good.left(13), "too short to be a BMP picture"},
        {"broken_no_info_header", good.left(16), "information header runs past the end"},
        {"broken_header_size_unknown", withU32(good, HeaderSize, 64), "header size 64 is not"},
        {"broken_header_size_huge", withU32(good, HeaderSize, 0xFFFFFFFF),
         "header size 4294967295 is not"},
        {"broken_header_beyond_file", withU32(good, HeaderSize, 124),
         "information header runs past the end"},
        {"broken_bits_per_pixel_7", withU16(good, BitsPerPixel, 7), "7 bits per pixel"},
        {"broken_bits_per_pixel_0", withU16(good, BitsPerPixel, 0), "0 bits per pixel"},
        {"broken_rle8", withU32(good, Compression, 1), "RLE-compressed"},
        {"broken_rle4", withU32(withU16(good, BitsPerPixel, 4), Compression, 2), "RLE-compressed"},
        {"broken_compression_jpeg", withU32(good, Compression, 4), "compression type 4"},
        {"broken_bitfields_at_8_bits", withU32(good, Compression, 3), "need 16 or 32 bits"},
        {"broken_width_zero", withU32(good, Width, 0), "size 0 x 2 is not valid"},
        {"broken_width_negative", withU32(good, Width, asU32(-3)), "size -3 x 2 is not valid"},
        {"broken_height_zero", withU32(good, Height, 0), "size 3 x 0 is not valid"},
        {"broken_height_most_negative", withU32(good, Height, asU32(int32Min)), "is not valid"},
        {"broken_dimensions_huge",
         withU32(withU32(good, Width, asU32(int32Max)), Height, asU32(int32Max)), "too large"},
        {"broken_dimensions_huge_top_down",
         withU32(withU32(good, Width, asU32(int32Max)), Height, asU32(-int32Max)), "too large"},
        {"broken_row_stride_overflow",
         withU16(withU32(withU32(good, Width, asU32(int32Max)), Height, 1), BitsPerPixel, 24),
         "too large"},
        {"broken_pixel_count_over_limit", withU32(withU32(good, Width, 8193), Height, 8192),
         "too large (8193 x 8192 pixels)"},
        {"broken_pixel_count_at_limit_without_rows",
         withU32(withU32(good, Width, 8192), Height, 8192), "pixel rows run past the end"},
        {"broken_colour_table_beyond", withU32(good, ColoursUsed, 0), "colour table runs past"},
        {"broken_colours_used_beyond", withU32(good, ColoursUsed, 200), "colour table runs past"},
        {"broken_core_colour_table_beyond", smallCore4().left(14 + 12 + 15 * 3),
         "colour table runs past"},
        {"broken_masks_beyond", smallBitfields16().left(14 + 40 + 8), "colour masks run past"},
        {"broken_pixel_offset_beyond", withU32(good, PixelOffset, 0xFFFFFFFF),
         "pixel rows run past the end"},
        {"broken_pixel_offset_at_end", withU32(good, PixelOffset, 78),
         "pixel rows run past the end"},
        {"broken_pixel_offset_inside_header", withU32(good, PixelOffset, 20),
         "pixel offset 20 lies inside the headers"},
        {"broken_pixel_offset_zero", withU32(good, PixelOffset, 0), "lies inside the headers"},
        {"broken_rows_beyond", withU32(good, Height, 3), "pixel rows run past the end"},
        {"broken_rows_beyond_top_down", withU32(good, Height, asU32(-3)),
         "pixel rows run past the end"},
        {"broken_last_row_short", good.chopped(1), "pixel rows run past the end"},
    };
}

} // namespace

TEST(BmpImageBroken, SmallFilesAreValidAsBuilt) {
    // Each hand-built file loads and turns into a device bitmap, which shows the broken cases fail
    // only because of their damage.
    for (const QByteArray& bytes : {smallPalette8(), smallBitfields16(), smallCore4()}) {
        BmpImage dib;
        const Result<void> loaded = dib.loadFromBytes(bytes);
        EXPECT_TRUE(loaded) << loaded.error().toStdString();
        EXPECT_TRUE(dib.createDeviceBitmap());
    }
}

TEST(BmpImageBroken, DamagedFilesAreRefusedWithTheirReasonAndKeepThePreviousBitmap) {
    const QByteArray good = smallPalette8();
    for (const BrokenCase& c : brokenCases()) {
        SCOPED_TRACE(c.name);
        BmpImage dib;
        ASSERT_TRUE(dib.loadFromBytes(good));
        // Snapshot of the good rows. After the failed load, width, height, colour table and rows
        // must still be those of the good 3 × 2 picture.
        const QByteArray rowsBefore = dib.pixelRows().toByteArray();
        const Result<void> status = dib.loadFromBytes(c.bytes);
        ASSERT_FALSE(status);
        EXPECT_TRUE(status.error().contains(QString::fromUtf8(c.reason)))
            << status.error().toStdString();
        EXPECT_EQ(dib.width(), 3);
        EXPECT_EQ(dib.height(), 2);
        EXPECT_EQ(dib.colourTable().size(), 4);
        EXPECT_EQ(dib.pixelRows().toByteArray(), rowsBefore);
    }
}

TEST(BmpImageBroken, EveryTruncationIsRefused) {
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"8 bits", smallPalette8()},
        {"16 bits with masks", smallBitfields16()},
        {"12-byte header", smallCore4()},
        {"124-byte header, 32 bits", readTestData(QStringLiteral("bmp/rgb32_v5_100x50.bmp"))},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // Every prefix, from zero bytes up to one byte short of the whole file, must fail with a
        // non-empty reason and leave nothing loaded. The last file adds a 124-byte header read
        // from the fixtures.
        for (qsizetype cut = 0; cut < file.bytes.size(); ++cut) {
            BmpImage dib;
            const Result<void> status = dib.loadFromBytes(file.bytes.left(cut));
            ASSERT_FALSE(status) << cut;
            EXPECT_FALSE(status.error().isEmpty()) << cut;
            EXPECT_FALSE(dib.isLoaded()) << cut;
        }
    }
}

TEST(BmpImageBroken, FilesOnDiskAreRefusedThroughTheLoader) {
    TempDir dir;
    BmpImage dib;
    // One BmpImage is reused across all cases and never loads anything. Errors from loadBmpFile
    // must also name the file's path.
    for (const BrokenCase& c : brokenCases()) {
        SCOPED_TRACE(c.name);
        const QString path =
            dir.write(QString::fromLatin1(c.name) + QStringLiteral(".bmp"), c.bytes);
        const Result<void> status = dib.loadBmpFile(path);
        ASSERT_FALSE(status);
        EXPECT_TRUE(status.error().contains(path)) << status.error().toStdString();
        EXPECT_TRUE(status.error().contains(QString::fromUtf8(c.reason)))
            << status.error().toStdString();
        EXPECT_FALSE(dib.isLoaded());
    }
}

} // namespace orendel
