// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/WavImage.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <variant>

namespace orendel {

namespace {

QByteArray u32(quint32 value) {
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// One chunk: id, size (the payload's unless `claimed` says otherwise),
// payload, and a pad byte after an odd payload.
QByteArray chunk(const char* id, const QByteArray& payload,
                 std::optional<quint32> claimed = std::nullopt) {
    // A claimed size changes only the size field; the full payload is still written, so a chunk
    // can claim more or fewer bytes than it holds.
    QByteArray bytes = id + u32(claimed.value_or(static_cast<quint32>(payload.size()))) + payload;
    // The pad byte is never counted in the size field, following RIFF's even alignment of chunks.
    if (payload.size() % 2 != 0)
        bytes.append('\0');
    return bytes;
}

QByteArray riffWave(const QByteArray& body, std::optional<quint32> claimed = std::nullopt) {
    // The RIFF chunk's payload is "WAVE" plus the body, so its size counts those 4 bytes too.
    return chunk("RIFF", "WAVE" + body, claimed);
}

const WaveFormat Mono8k8 = WaveFormat::forRecording(8000, 8);
// An 18-byte fmt chunk as writeWavImage makes it. The 5 samples make the data chunk odd, so it
// carries a pad byte.
const QByteArray Fmt8k8 = chunk("fmt ", Mono8k8.toRecord());
const QByteArray Samples = QByteArray::fromHex("80 ff 00 81 7f");
const WavImage Expected{Mono8k8, Samples};

QByteArray written(const WavImage& image) {
    const Result<QByteArray> bytes = writeWavImage(image);
    EXPECT_TRUE(bytes) << bytes.error().toStdString();
    return bytes ? bytes.value() : QByteArray();
}

std::optional<WavImage> readImage(QByteArrayView bytes) {
    std::variant<WavImage, WavError> result = readWavImage(bytes);
    if (const WavError* error = std::get_if<WavError>(&result)) {
        ADD_FAILURE() << error->message().toStdString();
        return std::nullopt;
    }
    return std::get<WavImage>(std::move(result));
}

// Returns nothing when the read succeeds, so callers asserting an error catch an unexpected
// success.
std::optional<WavError> readError(QByteArrayView bytes) {
    const std::variant<WavImage, WavError> result = readWavImage(bytes);
    if (const WavError* error = std::get_if<WavError>(&result))
        return *error;
    return std::nullopt;
}

} // namespace

// Lets gtest print a WavImage as hex when EXPECT_EQ fails.
void PrintTo(const WavImage& image, std::ostream* out) {
    *out << "format " << image.format.toRecord().toHex(' ').toStdString() << ", samples "
         << image.samples.toHex(' ').toStdString();
}

TEST(WavImageWrite, HeaderSamplesAndPadByteForByte) {
    struct Case {
        const char* name;
        WavImage image;
        QByteArray expected;
    };
    // The fmt record is format tag 1, 1 channel, rate, bytes per second, block align, bits and
    // cbSize 0. So 8000 Hz 8 bit gives 8000 bytes a second and align 1, while 22050 Hz 16 bit
    // gives 44100 and align 2. The RIFF size 42 is 38 (for "WAVE", the 26-byte fmt chunk and the
    // 8-byte data header) plus 4 sample or pad bytes in both cases.
    const Case cases[] = {
        {"8000 Hz 8 bit, 3 samples: odd, one pad byte",
         {WaveFormat::forRecording(8000, 8), QByteArray::fromHex("807f01")},
         QByteArray::fromHex("52494646 2a000000 57415645" // "RIFF", 38 + 3 + 1, "WAVE"
                             "666d7420 12000000"          // "fmt ", 18
                             "0100 0100 401f0000 401f0000 0100 0800 0000"
                             "64617461 03000000 807f01 00")}, // "data", 3, samples, pad
        {"22050 Hz 16 bit, 2 samples: even, no pad byte",
         {WaveFormat::forRecording(22050, 16), QByteArray::fromHex("0080ff7f")},
         QByteArray::fromHex("52494646 2a000000 57415645" // "RIFF", 38 + 4, "WAVE"
                             "666d7420 12000000"
                             "0100 0100 22560000 44ac0000 0200 1000 0000"
                             "64617461 04000000 0080ff7f")},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = written(c.image);
        EXPECT_EQ(bytes.toHex(' '), c.expected.toHex(' ')) << c.name;
    }
}

TEST(WavImageWrite, WhatIsWrittenReadsBackUnchanged) {
    for (const quint16 bits : {quint16{8}, quint16{16}}) {
        for (const qsizetype size : {1, 2, 3, 800, 2205, 4410}) {
            QByteArray samples(size, Qt::Uninitialized);
            for (qsizetype i = 0; i < size; ++i)
                samples[i] = static_cast<char>(i * 7 + 3);
            const WavImage image{WaveFormat::forRecording(22050, bits), samples};
            const QByteArray bytes = written(image);
            // The image is the 46-byte header, the samples, and one pad byte for an odd count:
            // 2205 bytes make 2252. Odd counts are tried with 16 bits too, even though they don't
            // fill whole samples.
            EXPECT_EQ(bytes.size(), WavImage::HeaderSize + size + size % 2) << bits << " " << size;
            EXPECT_EQ(readImage(bytes), image) << bits << " " << size;
        }
    }
}

TEST(WavImageRead, LayoutsOtherWritersProduce) {
    const QByteArray fmt16 = Mono8k8.toRecord().first(16);
    QByteArray fmt20 = Mono8k8.toRecord();
    // Byte 16 of the 18-byte record is cbSize. Setting it to 2 and adding two bytes makes a
    // 20-byte chunk, and the read format keeps cbSize 2.
    fmt20[16] = 2; // cbSize 2, followed by two extension bytes
    fmt20 += "xy";
    WavImage withCbSize = Expected;
    withCbSize.format.cbSize = 2;
    // "INFOx" is 5 bytes, so each LIST chunk carries a pad byte the reader must skip.
    const QByteArray list = chunk("LIST", "INFOx"); // odd size: padded
    const QByteArray data = chunk("data", Samples);
    struct Case {
        const char* name;
        QByteArray bytes;
        WavImage expected = Expected;
    };
    // Each case must read to the same format and samples. Unknown chunks inside or before the RIFF
    // chunk are skipped, a RIFF size beyond the end is tolerated, bytes after it are ignored, and
    // a missing final pad byte is accepted.
    const Case cases[] = {
        {"plain", riffWave(Fmt8k8 + data)},
        {"16-byte fmt chunk", riffWave(chunk("fmt ", fmt16) + data)},
        {"20-byte fmt chunk", riffWave(chunk("fmt ", fmt20) + data), withCbSize},
        {"odd chunks before fmt and before data", riffWave(list + Fmt8k8 + list + data)},
        {"other top-level chunk before RIFF", chunk("JUNK", "abc") + riffWave(Fmt8k8 + data)},
        {"other RIFF form before the WAVE one", chunk("RIFF", "AVI x") + riffWave(Fmt8k8 + data)},
        {"bytes after the RIFF chunk", riffWave(Fmt8k8 + data) + chunk("data", "zz")},
        {"RIFF size beyond the image", riffWave(Fmt8k8 + data, 0xFFFFFFFF)},
        {"no pad byte after odd data", riffWave(Fmt8k8 + data).chopped(1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readImage(c.bytes), c.expected) << c.name;
}

TEST(WavImageRead, FilesWrittenByPythonsWaveModule) {
    EXPECT_EQ(readImage(readTestData(QStringLiteral("sound/good_python_wave_8bit_odd.wav"))),
              Expected);
    // Two channels of 16 bits make a 4-byte block, and 11025 blocks a second make 44100 bytes; the
    // 8 sample bytes are two blocks.
    const WaveFormat stereo{1, 2, 11025, 44100, 4, 16, 0};
    EXPECT_EQ(readImage(readTestData(QStringLiteral("sound/good_python_wave_16bit_stereo.wav"))),
              (WavImage{stereo, QByteArray::fromHex("0100ffff0080ff7f")}));
}

TEST(WavImageRead, DamagedImagesGetTheirErrorNumberAndMessage) {
    const QByteArray data = chunk("data", Samples);
    // A record with 0 channels still reads as a chunk but is refused as unplayable, under error
    // number 0.
    WaveFormat noChannels = Mono8k8;
    noChannels.nChannels = 0;
    struct Case {
        const char* name;
        QByteArray bytes;
        int number;
        const char* message;
    };
    // Numbers go by stage. 1 is empty. 2 is no RIFF WAVE header, including when a JUNK chunk
    // claims 100 bytes past the image's end. 3 is no fmt chunk inside the form; riffWave({}) is an
    // empty form, so what follows lies outside it. 4 is an fmt chunk that is cut, under 16 bytes,
    // or claims past the end. 5 is no data chunk after fmt. 6 is empty data. 7 is data cut or
    // claiming past the end.
    const Case cases[] = {
        {"broken_empty", {}, 1, "Audio Open Error:1"},
        {"broken_not_riff", "RIFX" + riffWave(Fmt8k8 + data).mid(4), 2, "Audio Open Error:2"},
        {"broken_form_not_wave", chunk("RIFF", "AVI " + Fmt8k8 + data), 2, "Audio Open Error:2"},
        {"broken_riff_header_cut", QByteArray("RIFF\x04\0\0\0WAV", 11), 2, "Audio Open Error:2"},
        {"broken_junk_claims_too_much", chunk("JUNK", "", 100) + riffWave(Fmt8k8 + data), 2,
         "Audio Open Error:2"},
        {"broken_no_fmt", riffWave(data), 3, "Audio Open Error:3"},
        {"broken_fmt_outside_riff", riffWave({}) + Fmt8k8 + data, 3, "Audio Open Error:3"},
        {"broken_fmt_cut", riffWave(Fmt8k8).first(30), 4, "Audio Read Error:4"},
        {"broken_fmt_claims_too_much", riffWave(chunk("fmt ", Mono8k8.toRecord(), 0x7FFFFFFF)), 4,
         "Audio Read Error:4"},
        {"broken_fmt_too_small", riffWave(chunk("fmt ", Mono8k8.toRecord().first(14)) + data), 4,
         "Audio Read Error:4"},
        {"broken_no_data", riffWave(Fmt8k8 + chunk("LIST", "INFO")), 5, "Audio Open Error:5"},
        {"broken_data_before_fmt", riffWave(data + Fmt8k8), 5, "Audio Open Error:5"},
        {"broken_data_outside_riff", riffWave(Fmt8k8) + data, 5, "Audio Open Error:5"},
        {"broken_list_claims_too_much", riffWave(Fmt8k8 + chunk("LIST", "INFO", 0xFFFFFFF0) + data),
         5, "Audio Open Error:5"},
        {"broken_data_empty", riffWave(Fmt8k8 + chunk("data", {})), 6, "Audio Open Error:6"},
        {"broken_data_cut", riffWave(Fmt8k8 + data).chopped(3), 7, "Audio Read Error:7"},
        {"broken_data_claims_4_gib", riffWave(Fmt8k8 + chunk("data", Samples, 0xFFFFFFFF)), 7,
         "Audio Read Error:7"},
        {"broken_no_channels", riffWave(chunk("fmt ", noChannels.toRecord()) + data), 0,
         "The sound format cannot be played: it has no channels."},
    };
    for (const Case& c : cases) {
        const std::optional<WavError> error = readError(c.bytes);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->number(), c.number) << c.name;
        EXPECT_EQ(error->message(), QLatin1String(c.message)) << c.name;
    }
}

TEST(WavImageRead, EveryCutOfAWrittenImageFailsWhereItIsCut) {
    const QByteArray whole = written(Expected);
    // The written image is 52 bytes: 12 of RIFF header, 8 of fmt header and 18 of record, then 8
    // of data header reaching 46. The 5 samples end at 51, so a cut at 51 loses only the pad byte
    // and still reads.
    const qsizetype dataEnd = WavImage::HeaderSize + Samples.size();
    // The error number of a cut at `cut`; 0 when only the pad byte is lost.
    auto expectedNumber = [&](qsizetype cut) {
        if (cut == 0)
            return 1;
        if (cut < 12) // "RIFF", size, "WAVE"
            return 2;
        if (cut < 20) // "fmt " chunk header
            return 3;
        if (cut < 38) // the format record
            return 4;
        if (cut < WavImage::HeaderSize) // "data" chunk header
            return 5;
        return cut < dataEnd ? 7 : 0;
    };
    // Cuts run from 0 to 51, so the whole image itself isn't read here.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        const QByteArrayView part = QByteArrayView(whole).first(cut);
        const int expected = expectedNumber(cut);
        if (expected == 0) {
            EXPECT_EQ(readImage(part), Expected) << cut;
            continue;
        }
        const std::optional<WavError> error = readError(part);
        ASSERT_TRUE(error) << cut;
        EXPECT_EQ(error->number(), expected) << cut;
    }
}

TEST(WavImageRead, EveryCutOfAnImageWithOtherChunksFailsCleanlyOrKeepsAllSamples) {
    const QByteArray list = chunk("LIST", "INFOx");
    const QByteArray whole = riffWave(list + Fmt8k8 + list + chunk("data", Samples));
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        // With LIST chunks in the way, a cut may land inside a skipped chunk, so only the outcome
        // is checked: every sample or an error numbered 1 or more, never a shortened set of
        // samples.
        const std::variant<WavImage, WavError> result = readWavImage(whole.first(cut));
        if (const WavImage* image = std::get_if<WavImage>(&result))
            EXPECT_EQ(*image, Expected) << cut;
        else
            EXPECT_GE(std::get<WavError>(result).number(), 1) << cut;
    }
}

} // namespace orendel
