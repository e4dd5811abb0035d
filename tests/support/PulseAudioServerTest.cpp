// SPDX-License-Identifier: GPL-3.0-or-later
#include "PulseAudioServer.h"
#include "SoundCapture.h"
#include "ToneAnalysis.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace orendel {
namespace {

// Capture, playback and analysis all use this one sample rate.
constexpr int rate = 16000;

// Mono 16-bit little-endian samples at amplitude 12000 of 32767. One second gives 16000 samples,
// or 32000 bytes.
QByteArray sinePcm16(int frequency, double seconds) {
    QByteArray bytes;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
        const auto sample =
            static_cast<qint16>(12000 * std::sin(2 * std::numbers::pi * frequency * i / rate));
        char le[2];
        qToLittleEndian(sample, le);
        bytes.append(le, 2);
    }
    return bytes;
}

TEST(PulseAudioServer, MicrophoneCarriesTheSineTone) {
    ORENDEL_SKIP_WITHOUT_PULSEAUDIO();
    SoundCapture mic(QStringLiteral("mic"), rate);
    ASSERT_TRUE(mic.started()) << mic.error().toStdString();
    // The capture runs for about a second, and the check asks for more than half of it to be loud.
    QThread::msleep(1000);
    const ToneAnalysis tone = ToneAnalysis::ofPcm16(mic.stop(), rate);
    EXPECT_GT(tone.loudSeconds, 0.5);
    // The detected pitch may miss the source's 440 Hz by up to 20 Hz.
    EXPECT_NEAR(tone.frequency, PulseAudioServer::micFrequency, 20);
}

TEST(PulseAudioServer, WhatIsPlayedIsHeardOnTheSpeakerMonitor) {
    ORENDEL_SKIP_WITHOUT_PULSEAUDIO();
    SoundCapture monitor(QStringLiteral("speaker.monitor"), rate);
    ASSERT_TRUE(monitor.started()) << monitor.error().toStdString();
    QProcess player;
    // pacat plays raw mono s16le at the test rate into the "speaker" sink, whose monitor is being
    // captured.
    player.start(QStringLiteral("pacat"),
                 {QStringLiteral("--playback"), QStringLiteral("--device=speaker"),
                  QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                  QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(rate)});
    ASSERT_TRUE(player.waitForStarted(5000));
    player.write(sinePcm16(660, 1.0));
    // Closing the write channel ends pacat's input, so it can finish and waitForFinished can
    // return.
    player.closeWriteChannel();
    ASSERT_TRUE(player.waitForFinished(10000));
    // The capture goes on for another half second after pacat exits, before it is stopped.
    QThread::msleep(500);
    const ToneAnalysis tone = ToneAnalysis::ofPcm16(monitor.stop(), rate);
    EXPECT_GT(tone.loudSeconds, 0.5);
    EXPECT_NEAR(tone.frequency, 660, 20);
}

// This test does not skip without the server, because it only analyses two seconds of zero bytes.
TEST(PulseAudioServer, SilenceHasNoTone) {
    const ToneAnalysis tone = ToneAnalysis::ofPcm16(QByteArray(rate * 2, '\0'), rate);
    EXPECT_EQ(tone.loudSeconds, 0);
    EXPECT_EQ(tone.frequency, 0);
}

} // namespace
} // namespace orendel
