// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm window heard through the test sound server: what it plays is
// recorded from the speaker's monitor.
#include "alarms/widgets/AlarmWindow.h"
#include "platform/MultimediaAlarmPlayer.h"
#include "ui/ClockFace.h"
#include "ui/VideoView.h"

#include "PulseAudioServer.h"
#include "SoundCapture.h"
#include "TempDir.h"
#include "ToneAnalysis.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orendel {

using namespace Qt::StringLiterals;

namespace {

// Sample rate of the monitor capture, also used by burstStarts: at 16000 Hz a 10 ms window is 160
// samples.
constexpr int Rate = 16000;
// Expected pitch of the beep, checked within 30 Hz.
constexpr int BeepFrequency = 1000;

// The times (in seconds) at which the recording turns loud after at least
// 150 ms of quiet, judged over windows of 10 ms.
std::vector<double> burstStarts(const QByteArray& pcm16) {
    constexpr int Window = Rate / 100;
    // Each pair of bytes is one sample; an odd trailing byte is dropped by the division, and each
    // sample is read as little-endian.
    const auto* samples = reinterpret_cast<const qint16*>(pcm16.constData());
    const qsizetype count = pcm16.size() / 2;
    std::vector<double> starts;
    // Starting at 15 counts the recording as already quiet, so a sound in the very first window is
    // a start.
    int quietWindows = 15;
    // Only whole 160-sample windows are judged; a shorter tail is ignored.
    for (qsizetype begin = 0; begin + Window <= count; begin += Window) {
        int peak = 0;
        for (qsizetype i = begin; i < begin + Window; ++i)
            peak = std::max(peak, std::abs(int{qFromLittleEndian(samples[i])}));
        // Loud means a peak above 2048, one sixteenth of full scale.
        const bool loud = peak > 32768 / 16;
        // A new start needs at least 15 quiet windows (150 ms) first: loud, 10 quiet, loud gives
        // one start, while loud, 15 quiet, loud gives two.
        if (loud && quietWindows >= 15)
            starts.push_back(double(begin) / Rate);
        quietWindows = loud ? 0 : quietWindows + 1;
    }
    return starts;
}

// A 16-bit mono WAV of `seconds` of a sine tone.
QByteArray toneWav(int frequency, double seconds) {
    // 22050 Hz, so 1.5 s of tone is 33075 samples or 66150 bytes of data.
    constexpr int FileRate = 22050;
    QByteArray data;
    for (int i = 0; i < int(seconds * FileRate); ++i) {
        const auto sample = qToLittleEndian(
            static_cast<qint16>(16000 * std::sin(2 * std::numbers::pi * frequency * i / FileRate)));
        data.append(reinterpret_cast<const char*>(&sample), 2);
    }
    QByteArray wav("RIFF");
    const auto put32 = [&wav](quint32 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char*>(&v), 4);
    };
    const auto put16 = [&wav](quint16 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char*>(&v), 2);
    };
    // The RIFF size counts everything after its own field: the 36 header bytes that follow plus
    // the data.
    put32(quint32(36 + data.size()));
    wav.append("WAVEfmt ");
    // A 16-byte fmt chunk: PCM format 1, one channel, the sample rate, a byte rate of rate times
    // 2, a block of 2 bytes and 16 bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(FileRate);
    put32(FileRate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(quint32(data.size()));
    return wav + data;
}

class AlarmSoundTest : public testing::Test {
protected:
    // Runs once, before any test in the suite builds a player.
    static void SetUpTestSuite() { MultimediaAlarmPlayer::chooseMediaBackend(); }

    // A due alarm at 07:30:00 with no note and a real player; showing the window starts its sound.
    std::unique_ptr<AlarmWindow> open(const QString& media) {
        auto window = std::make_unique<AlarmWindow>(AlarmNotice::due(u"07:30:00"_s, media, {}),
                                                    std::make_unique<MultimediaAlarmPlayer>());
        window->show();
        return window;
    }
};

} // namespace

TEST_F(AlarmSoundTest, BeepOnlySoundsOnceASecond) {
    ORENDEL_SKIP_WITHOUT_PULSEAUDIO();
    // The capture records what reaches the speaker, at Rate samples per second.
    SoundCapture monitor(u"speaker.monitor"_s, Rate);
    ASSERT_TRUE(monitor.started()) << monitor.error().toStdString();
    // parecord takes a moment before it hears anything.
    QTest::qWait(1000);
    auto window = open(u"Beep Only"_s);
    // About 3.3 s of beeping; destroying the window stops the sound and the extra wait lets the
    // last beep reach the capture.
    QTest::qWait(3300);
    window.reset();
    QTest::qWait(800);
    const QByteArray recorded = monitor.stop();

    const ToneAnalysis tone = ToneAnalysis::ofPcm16(recorded, Rate);
    EXPECT_NEAR(tone.frequency, BeepFrequency, 30);
    const std::vector<double> starts = burstStarts(recorded);
    // A beep each second over 3.3 s gives three starts.
    ASSERT_EQ(starts.size(), 3u) << "beeps heard at " << testing::PrintToString(starts);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0, 0.35) << testing::PrintToString(starts);
    // Each beep lasts about 0.47 s.
    EXPECT_NEAR(tone.loudSeconds, 3 * 0.47, 0.5);
}

TEST_F(AlarmSoundTest, MediaFileIsHeardInPlaceOfTheClock) {
    ORENDEL_SKIP_WITHOUT_PULSEAUDIO();
    // The tone file goes in a temporary directory for this test only.
    TempDir dir;
    const QString path = dir.path() + u"/wake.wav"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toneWav(660, 1.5));
    file.close();

    SoundCapture monitor(u"speaker.monitor"_s, Rate);
    ASSERT_TRUE(monitor.started()) << monitor.error().toStdString();
    QTest::qWait(1000);
    auto window = open(path);
    // Waits up to 3 s for the player to replace the clock face.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->playerView()->isVisible(); }, 3000));
    EXPECT_FALSE(window->clockFace()->isVisible());
    QTest::qWait(2500);
    const ToneAnalysis tone = ToneAnalysis::ofPcm16(monitor.stop(), Rate);
    EXPECT_NEAR(tone.frequency, 660, 20);
    // The file holds 1.5 s of the tone.
    EXPECT_GT(tone.loudSeconds, 1.2);
}

// Each audio format, and the sound of each video, is heard: one second of a
// 660 Hz tone.
TEST_F(AlarmSoundTest, EveryFormatIsHeard) {
    ORENDEL_SKIP_WITHOUT_PULSEAUDIO();
    // Each file gets its own capture and window; SCOPED_TRACE names the file in any failure.
    for (const char* file : {"tone.ogg", "tone.mp3", "tone.flac", "red.mp4", "red.webm"}) {
        SCOPED_TRACE(file);
        SoundCapture monitor(u"speaker.monitor"_s, Rate);
        ASSERT_TRUE(monitor.started()) << monitor.error().toStdString();
        QTest::qWait(1000);
        auto window = open(QStringLiteral(ORENDEL_TEST_DATA "/media/") + QLatin1String(file));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->playerView()->isVisible(); }, 3000));
        QTest::qWait(2000);
        const ToneAnalysis tone = ToneAnalysis::ofPcm16(monitor.stop(), Rate);
        EXPECT_NEAR(tone.frequency, 660, 20);
        EXPECT_GT(tone.loudSeconds, 0.7);
    }
}

// The window stays on its clock face, keeps waiting for media and plays nothing.
TEST_F(AlarmSoundTest, UnplayableFileIsSilentAndKeepsTheClock) {
    ORENDEL_SKIP_WITHOUT_PULSEAUDIO();
    SoundCapture monitor(u"speaker.monitor"_s, Rate);
    ASSERT_TRUE(monitor.started()) << monitor.error().toStdString();
    auto window = open(QStringLiteral(ORENDEL_TEST_DATA "/media/not-media.mp3"));
    QTest::qWait(2000);
    EXPECT_TRUE(window->clockFace()->isVisible());
    EXPECT_FALSE(window->playerView()->isVisible());
    EXPECT_TRUE(window->isWaitingForMedia());
    EXPECT_EQ(ToneAnalysis::ofPcm16(monitor.stop(), Rate).loudSeconds, 0.0);
}

} // namespace orendel
