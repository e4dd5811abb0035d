// SPDX-License-Identifier: GPL-3.0-or-later
// Without a sound server there is no microphone and no speaker: both say so
// in words, at once.
#include "platform/QtAudioInput.h"
#include "platform/QtAudioOutput.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace orendel {
namespace {

TEST(NoSoundServer, MicrophoneAndSpeakerRefuseInWordsWithoutHanging) {
    // A server address where none listens; nothing is started in its place.
    qputenv("PULSE_SERVER", "unix:/nonexistent/orendel-test/native");
    QElapsedTimer timer;
    timer.start();
    QtAudioInput input;
    const Result<void> recording =
        input.start(WaveFormat::forRecording(11025, 8), [](QByteArrayView) {});
    ASSERT_FALSE(recording);
    EXPECT_TRUE(recording.error().contains(QStringLiteral("microphone")))
        << recording.error().toStdString();
    QtAudioOutput output;
    const Result<void> playing = output.open(WaveFormat::forRecording(11025, 8));
    ASSERT_FALSE(playing);
    EXPECT_TRUE(playing.error().contains(QStringLiteral("output")))
        << playing.error().toStdString();
    EXPECT_LT(timer.elapsed(), 5000);
}

} // namespace
} // namespace orendel
