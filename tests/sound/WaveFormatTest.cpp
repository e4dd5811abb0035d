// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/WaveFormat.h"

#include <gtest/gtest.h>

namespace orendel {

// Each case pairs a rate and bit depth with the byte rate and block align of a mono PCM record.
// Block align is bits / 8, so 8 bits give 1 and 16 give 2, and byte rate is rate × block align:
// 22050 Hz at 16 bits gives 44100.
TEST(WaveFormat, RecordingFormatsOfTheSettings) {
    struct Case {
        quint32 rate;
        quint16 bits;
        quint32 bytesPerSecond;
        quint16 blockAlign;
    };
    const Case cases[] = {
        {8000, 8, 8000, 1},   {8000, 16, 16000, 2},  {11025, 8, 11025, 1}, {11025, 16, 22050, 2},
        {22050, 8, 22050, 1}, {22050, 16, 44100, 2}, {44100, 8, 44100, 1}, {44100, 16, 88200, 2},
    };
    for (const Case& c : cases) {
        const WaveFormat format = WaveFormat::forRecording(c.rate, c.bits);
        // The streamed rate and bits name the failing case, since all eight cases run inside one
        // test.
        EXPECT_EQ(format.wFormatTag, 1) << c.rate << " " << c.bits;
        EXPECT_EQ(format.nChannels, 1);
        EXPECT_EQ(format.nSamplesPerSec, c.rate);
        EXPECT_EQ(format.nAvgBytesPerSec, c.bytesPerSecond) << c.rate << " " << c.bits;
        EXPECT_EQ(format.nBlockAlign, c.blockAlign) << c.rate << " " << c.bits;
        EXPECT_EQ(format.wBitsPerSample, c.bits);
        EXPECT_EQ(format.cbSize, 0);
        // checkPlayable returns a Result<void>, so on failure its error text is printed to show
        // why the format was refused.
        EXPECT_TRUE(format.checkPlayable()) << format.checkPlayable().error().toStdString();
    }
}

TEST(WaveFormat, RecordBytesAreLittleEndianInWaveFormatExOrder) {
    const QByteArray record = WaveFormat::forRecording(22050, 16).toRecord();
    // The 18 bytes are tag, channels, rate, byte rate, block align, bits and cbSize, each
    // little-endian: 22050 is 0x5622, written "22 56 00 00", and 44100 is 0xAC44, written "44 ac
    // 00 00".
    EXPECT_EQ(record.toHex(' '), "01 00 01 00 22 56 00 00 44 ac 00 00 02 00 10 00 00 00");
    // Reading the record back must give the same format, so toRecord and fromRecord agree on
    // layout.
    EXPECT_EQ(WaveFormat::fromRecord(record), WaveFormat::forRecording(22050, 16));
}

TEST(WaveFormat, ShortAndLongRecords) {
    // Read little-endian: tag 0xFFFE, 2 channels, 44100 Hz, byte rate 0x2B110 = 176400, block
    // align 4, 16 bits, cbSize 0x16 = 22, exactly the expected value below.
    const QByteArray full = QByteArray::fromHex("fe ff 0200 44ac0000 10b10200 0400 1000 1600");
    WaveFormat expected{0xFFFE, 2, 44100, 176400, 4, 16, 22};
    EXPECT_EQ(WaveFormat::fromRecord(full), expected);
    // Anything past 18 bytes (the extension of a larger record) is ignored.
    EXPECT_EQ(WaveFormat::fromRecord(full + QByteArray(22, 'x')), expected);
    // A 16-byte record fills everything up to wBitsPerSample; cbSize stays 0.
    expected.cbSize = 0;
    // The first 16 bytes stop before cbSize, so only that field differs from the full record.
    EXPECT_EQ(WaveFormat::fromRecord(full.first(16)), expected);
    // An empty record leaves every field as a default-constructed WaveFormat has it.
    EXPECT_EQ(WaveFormat::fromRecord({}), WaveFormat{});
}

// Each case breaks one thing in a playable 8 kHz 16-bit mono format. The refusal only has to
// contain the case's words, not match them in full.
TEST(WaveFormat, FormatsThePlayerCannotUseAreRefused) {
    const WaveFormat good = WaveFormat::forRecording(8000, 16);
    struct Case {
        const char* fault;
        WaveFormat format;
        const char* words;
    };
    // with copies the good format and applies one change to the copy, so every case differs from a
    // playable format in one field.
    auto with = [&good](auto change) {
        WaveFormat format = good;
        change(format);
        return format;
    };
    // For 0xFFFF channels only "block align" is required, and mono block align 2 with 2 channels
    // is refused because two 16-bit channels need 4.
    const Case cases[] = {
        {"not PCM", with([](WaveFormat& f) { f.wFormatTag = 2; }), "not PCM (format tag 2)"},
        {"no channels", with([](WaveFormat& f) { f.nChannels = 0; }), "no channels"},
        {"no bits", WaveFormat::forRecording(8000, 0), "0 bits per sample"},
        {"12 bits", with([](WaveFormat& f) { f.wBitsPerSample = 12; }), "12 bits per sample"},
        {"rate 0", WaveFormat::forRecording(0, 8), "sample rate is 0"},
        {"block align 0", with([](WaveFormat& f) { f.nBlockAlign = 0; }), "block align 0"},
        {"byte rate 0", with([](WaveFormat& f) { f.nAvgBytesPerSec = 0; }), "byte rate 0"},
        {"stereo with mono block align", with([](WaveFormat& f) { f.nChannels = 2; }),
         "block align 2 does not fit 2 channels"},
        {"huge channel count", with([](WaveFormat& f) { f.nChannels = 0xFFFF; }), "block align"},
    };
    for (const Case& c : cases) {
        const Result<void> status = c.format.checkPlayable();
        // This relies on a failed Result<void> testing false.
        EXPECT_FALSE(status) << c.fault;
        EXPECT_TRUE(status.error().contains(QLatin1String(c.words)))
            << c.fault << ": " << status.error().toStdString();
    }
    // Stereo passes once block align is 2 channels × 2 bytes = 4 and the byte rate is 8000 × 4 =
    // 32000. This shows the stereo case above failed only on those two fields.
    WaveFormat stereo = with([](WaveFormat& f) { f.nChannels = 2; });
    stereo.nBlockAlign = 4;
    stereo.nAvgBytesPerSec = 32000;
    EXPECT_TRUE(stereo.checkPlayable());
}

} // namespace orendel
