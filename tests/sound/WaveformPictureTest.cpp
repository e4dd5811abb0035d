// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform picture built from the per-column summary against the
// straightforward drawing, one line segment per frame, pixel by pixel.
#include "sound/widgets/WaveformPicture.h"
#include "sound/WaveformSummary.h"
#include "sound/widgets/SoundDiaryView.h"
#include "ui/GdiPainter.h"

#include "CaseName.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

namespace orendel {
namespace {

// The straightforward drawing: every segment of the line, end point left out.
QImage perFrameWave(const WavImage& sound, QSize size) {
    // The reference is drawn on the same background and in the same colour as WaveformPicture
    // uses, so the two images can differ only where the wave does.
    QImage image(size, QImage::Format_RGB32);
    image.fill(WaveformPicture::Background);
    QPainter painter(&image);
    GdiPainter dc(painter);
    // The path holds one point more than there are frames: 1000 frames give 1001 points, as
    // StereoShowsTheFirstChannel asserts.
    const std::vector<QPoint> points = WaveformSummary::path(sound, size);
    for (size_t i = 1; i < points.size(); ++i)
        dc.line(points[i - 1], points[i], WaveformPicture::WaveColour);
    return image;
}

// The image is drawn from the per-column summary built for the same size. Equality with
// perFrameWave therefore shows the summary draws exactly what the per-frame segments draw.
QImage summaryWave(const WavImage& sound, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(WaveformPicture::Background);
    WaveformPicture::drawWave(image, WaveformSummary::build(sound, size));
    return image;
}

// `frames` frames of `channels` channels, each sample from `sample(frame, channel)`
// in -1..1.
WavImage sound(quint16 bits, quint16 channels, qsizetype frames,
               const std::function<double(qsizetype, int)>& sample) {
    // forRecording gives a mono format, so channels, block align and byte rate are set again for
    // stereo: 2 channels of 16 bits give block align 4 and 32000 bytes per second.
    WaveFormat format = WaveFormat::forRecording(8000, bits);
    format.nChannels = channels;
    format.nBlockAlign = static_cast<quint16>(channels * bits / 8);
    format.nAvgBytesPerSec = 8000u * format.nBlockAlign;
    QByteArray samples;
    for (qsizetype frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            // Clamping keeps both conversions below inside their sample ranges.
            const double value = std::clamp(sample(frame, channel), -1.0, 1.0);
            if (bits == 8) {
                // 8-bit samples are unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255.
                samples.append(static_cast<char>(std::lround(128 + value * 127)));
            } else {
                char bytes[2];
                // 16-bit samples are signed little-endian, and 1.0 gives 32767 while -1.0 gives
                // -32767.
                qToLittleEndian(static_cast<qint16>(std::lround(value * 32767)), bytes);
                samples.append(bytes, 2);
            }
        }
    }
    // Samples are interleaved frame by frame, channel 0 first.
    return {format, samples};
}

struct PictureCase {
    const char* name;
    WavImage sound;
    QSize size;
};

// The name printed here is the one CaseName turns into the test's name.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

double sine(qsizetype frame, int) {
    // A period of 37 frames is unlikely to line up with the pixel columns.
    return std::sin(2 * std::numbers::pi * static_cast<double>(frame) / 37.0);
}

double square(qsizetype frame, int) {
    // The level flips every 50 frames: frames 0 to 49 are 1.0 and frames 50 to 99 are -1.0.
    return (frame / 50) % 2 == 0 ? 1.0 : -1.0;
}

double noise(qsizetype, int) {
    // The values differ from run to run, so the identity must hold for whatever samples come.
    return QRandomGenerator::global()->generateDouble() * 2 - 1;
}

const QSize View(614, 160);

class PictureIdentity : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureIdentity, SummaryDrawsWhatEveryFrameDraws) {
    const PictureCase& c = GetParam();
    const QImage reference = perFrameWave(c.sound, c.size);
    // Images are compared pixel for pixel, with no tolerance.
    EXPECT_EQ(summaryWave(c.sound, c.size), reference);
}

// The cases cover both depths, mono and stereo, fewer frames than pixels, frame counts that do not
// divide the width, a single frame and a narrow view.
INSTANTIATE_TEST_SUITE_P(
    WaveformPicture, PictureIdentity,
    testing::Values(
        PictureCase{"Silence8", sound(8, 1, 30000, [](qsizetype, int) { return 0.0; }), View},
        PictureCase{"Square16", sound(16, 1, 40000, square), View},
        PictureCase{"Sine16", sound(16, 1, 25000, sine), View},
        PictureCase{"Sine8", sound(8, 1, 9999, sine), View},
        PictureCase{"Noise8", sound(8, 1, 20011, noise), View},
        PictureCase{"Noise16", sound(16, 1, 7001, noise), View},
        PictureCase{"StereoSine16", sound(16, 2, 12345, sine), View},
        PictureCase{"StereoNoise8", sound(8, 2, 5000, noise), View},
        PictureCase{"FewerFramesThanPixels", sound(16, 1, 53, sine), View},
        PictureCase{"FramesNotDividingEvenly", sound(8, 1, 1231, square), View},
        PictureCase{"OneFrame", sound(16, 1, 1, [](qsizetype, int) { return 0.7; }), View},
        PictureCase{"NarrowView", sound(16, 1, 5003, noise), QSize(37, 60)}),
    CaseName());

TEST(WaveformPicture, StereoShowsTheFirstChannel) {
    const WavImage stereo =
        sound(16, 2, 1000, [](qsizetype, int channel) { return channel == 0 ? 0.5 : -1.0; });
    // Channel 0 is 0.5 and channel 1 is -1.0. Every point after the first must sit at the height
    // of 0.5, so only channel 0 reaches the path.
    const std::vector<QPoint> points = WaveformSummary::path(stereo, View);
    ASSERT_EQ(points.size(), 1001u);
    // There is a 20-pixel margin above and below. For height 160 the wave spans 120 pixels, its
    // zero line is y = 80, and lround(16383.5) = 16384 × 120 / 65536 = 30 gives y = 50.
    const int zero = (View.height() - 40) / 2 + 20;
    const auto high = static_cast<int>(std::lround(0.5 * 32767) * ((View.height() - 40) / 65536.0));
    // The first point is left unchecked.
    for (size_t i = 1; i < points.size(); ++i)
        ASSERT_EQ(points[i].y(), zero - high) << i;
}

struct TimeCase {
    double seconds;
    const char* text;
};

class TimeText : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeText, SplitsMinutesSecondsAndMilliseconds) {
    EXPECT_EQ(WaveformPicture::timeText(GetParam().seconds), QString::fromLatin1(GetParam().text));
}

// 61.0625 s is 62.5 ms, shown as 062, so the milliseconds are not rounded up. 3600.25 s shows 60
// minutes, so minutes do not wrap into hours.
INSTANTIATE_TEST_SUITE_P(WaveformPicture, TimeText,
                         testing::Values(TimeCase{0.0, "00:00.000"}, TimeCase{1.5, "00:01.500"},
                                         TimeCase{61.0625, "01:01.062"},
                                         TimeCase{3600.25, "60:00.250"}));

TEST(WaveformPicture, FormatLineTellsTheSound) {
    // 12000 frames of 16-bit mono are 24000 bytes, and 12000 frames at 8000 Hz last 1.5 s.
    EXPECT_EQ(WaveformPicture::formatLine(sound(16, 1, 12000, sine)),
              QStringLiteral("Sample Rate 8000hz   Channels 1   Resolution 16   Length 24000byte   "
                             "Time:00:01.500"));
}

TEST(SoundDiaryView, CursorAtTheEndStaysInsideAndMarkerAtZeroIsAtTheLeft) {
    // At the end, 8000 of 8000 across 600 pixels would be x = 600, so the cursor is kept at 599.
    // 4001 of 8000 is 300.075, which lands on 301. offsetAt maps pixel 300 back to offset 4000.
    EXPECT_EQ(SoundDiaryView::cursorX(8000, 8000, 600), 599);
    EXPECT_EQ(SoundDiaryView::cursorX(0, 8000, 600), 0);
    EXPECT_EQ(SoundDiaryView::cursorX(4001, 8000, 600), 301);
    EXPECT_EQ(SoundDiaryView::offsetAt(300, 8000, 600), 4000);
}

} // namespace
} // namespace orendel
