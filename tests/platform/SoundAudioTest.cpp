// SPDX-License-Identifier: GPL-3.0-or-later
// The sound diary on real audio: the test PulseAudio server's 440 Hz
// microphone recorded through Qt Multimedia, and sound played to its speaker
// heard on the speaker's monitor.
#include "platform/QtAudioInput.h"
#include "platform/QtAudioOutput.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "sound/SoundDiary.h"

#include "PulseAudioServer.h"
#include "SoundCapture.h"
#include "TempDir.h"
#include "ToneAnalysis.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <variant>

namespace orendel {
namespace {

const QByteArray Password = "Secret-7";
const QDate Day1(2027, 5, 6);
// module-sine-source renders its tone two seconds at a time.
constexpr double MicBlockSeconds = 2.0;

// `seconds` of a sine tone at `frequency`, 16-bit at `rate`.
QByteArray tone(int frequency, int rate, double seconds) {
    QByteArray samples;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
        char bytes[2];
        qToLittleEndian(
            static_cast<qint16>(10000 * std::sin(2 * std::numbers::pi * frequency * i / rate)),
            bytes);
        samples.append(bytes, 2);
    }
    return samples;
}

class SoundAudioTest : public testing::Test {
protected:
    void SetUp() override { ORENDEL_SKIP_WITHOUT_PULSEAUDIO(); }

    QString soundPath() const { return dayFilePath(store.directory(), day.key, SoundExtension); }
    WavImage savedSound() const {
        const UnwrappedDayFile file = unwrapDayFile(soundPath(), Password);
        auto image = readWavImage(file.body);
        EXPECT_TRUE(std::holds_alternative<WavImage>(image));
        return std::holds_alternative<WavImage>(image) ? std::get<WavImage>(image) : WavImage{};
    }
    // Waits until playback has stopped, for at most `ms`.
    bool waitForStop(int ms) {
        return QTest::qWaitFor([this] { return diary.state() == SoundState::Stopped; }, ms);
    }
    void loadSound(const WavImage& sound) {
        DayStore::Changes changes;
        changes.sound = sound;
        ASSERT_TRUE(store.save(day, changes));
        day = store.load(Day1);
        const Result<void> loaded = diary.load(day);
        ASSERT_TRUE(loaded) << loaded.error().toStdString();
    }

    TempDir dir;
    DayStore store{dir.path() + QLatin1Char('/'), Password};
    QtAudioInput input;
    QtAudioOutput output;
    SoundDiary diary{store, input, output};
    Day day = store.load(Day1);
};

TEST_F(SoundAudioTest, RecordsTheMicrophonesToneIntoTheDaysSound) {
    const WaveFormat format = WaveFormat::forRecording(44100, 16);
    QElapsedTimer recording;
    const Result<void> started = diary.record(day, format);
    ASSERT_TRUE(started) << started.error().toStdString();
    recording.start();
    QTest::qWait(3000);
    const double seconds = static_cast<double>(recording.elapsed()) / 1000;
    const Result<void> stopped = diary.stop(day);
    ASSERT_TRUE(stopped) << stopped.error().toStdString();

    const WavImage sound = savedSound();
    EXPECT_EQ(sound.format, format);
    const double recorded = static_cast<double>(sound.samples.size()) / format.nAvgBytesPerSec;
    // The test microphone hands out its sound in blocks of 2 seconds, so the
    // length can be off by one block (and a buffer) either way.
    const double slack = MicBlockSeconds + static_cast<double>(Recorder::bufferLength(format)) /
                                               format.nAvgBytesPerSec;
    EXPECT_NEAR(recorded, seconds, slack) << "recorded " << recorded << " s in " << seconds << " s";
    EXPECT_GT(recorded, 1.0);
    const ToneAnalysis heard = ToneAnalysis::ofPcm16(sound.samples, 44100);
    EXPECT_NEAR(heard.frequency, PulseAudioServer::micFrequency, 10);
    EXPECT_GT(heard.loudSeconds, 0.9 * recorded);

    // sox takes the image as a WAV file.
    const QString wav = dir.write(QStringLiteral("plain.wav"), writeWavImage(sound).value());
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--i"), wav},
          QStringList{wav, QStringLiteral("-n"), QStringLiteral("stat")}}) {
        QProcess sox;
        sox.start(QStringLiteral("sox"), arguments);
        ASSERT_TRUE(sox.waitForFinished(10000)) << "sox is missing or hangs";
        EXPECT_EQ(sox.exitCode(), 0) << sox.readAllStandardError().toStdString();
    }
}

TEST_F(SoundAudioTest, PlaysTheDaysSoundToTheSpeaker) {
    loadSound({WaveFormat::forRecording(22050, 16), tone(660, 22050, 2.0)});
    SoundCapture monitor(QStringLiteral("speaker.monitor"));
    ASSERT_TRUE(monitor.started()) << monitor.error().toStdString();
    ASSERT_TRUE(diary.player().play());
    EXPECT_TRUE(waitForStop(6000)) << "playback did not end";
    QTest::qWait(300);
    const ToneAnalysis heard = ToneAnalysis::ofPcm16(monitor.stop(), monitor.sampleRate());
    EXPECT_NEAR(heard.frequency, 660, 15);
    EXPECT_GT(heard.loudSeconds, 1.5);
}

// 8-bit 8000 Hz: 8000 bytes a second.
TEST_F(SoundAudioTest, PauseSeekAndTheEndMarkerStopAndResumeAtTheirPlaces) {
    QByteArray samples(8000 * 4, '\x80');
    for (qsizetype i = 0; i < samples.size(); i += 8)
        samples[i] = '\xff';
    loadSound({WaveFormat::forRecording(8000, 8), samples});
    Player& player = diary.player();
    ASSERT_TRUE(player.play());
    // A busy machine may start the stream late: wait for half a second played.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() > 4000; }, 5000));
    player.pause();
    const qint64 paused = player.position();
    EXPECT_LT(paused, 16000) << "the position runs ahead of the time played";
    QTest::qWait(500);
    EXPECT_EQ(player.position(), paused) << "a paused player does not move";

    ASSERT_TRUE(player.seek(16004));
    EXPECT_EQ(player.state(), SoundState::Paused);
    EXPECT_EQ(player.position(), 16000);
    player.setEndMarker(20000);
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() > 16000; }, 5000));
    EXPECT_TRUE(waitForStop(5000)) << "the end marker did not stop playback";
    EXPECT_EQ(player.position(), 16000);
    EXPECT_EQ(player.playPosition(), 16004);
}

} // namespace
} // namespace orendel
