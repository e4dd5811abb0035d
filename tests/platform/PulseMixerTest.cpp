// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer against the test PulseAudio server: what it sets, pactl reads
// back, and what pactl sets, it reports.
#include "platform/PulseMixer.h"
#include "platform/QtAudioOutput.h"

#include "PulseAudioServer.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace orendel {
namespace {

// Only standard output is returned, after waiting up to 5 s. A run that fails or is too slow gives
// empty or partial text, and the callers' polling simply sees no match.
QString pactl(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each case pairs a mixer line with the pactl object kind and name that stand for it on the test
// server.
struct LineCase {
    Mixer::Line line;
    const char* kind; // "sink" or "source"
    const char* name;
};

class PulseMixerTest : public testing::TestWithParam<LineCase> {
protected:
    void SetUp() override {
        ORENDEL_SKIP_WITHOUT_PULSEAUDIO();
        // Change callbacks are counted per line, indexed by the line's enum value. The three slots
        // must therefore cover every line passed in.
        mixer.changed = [this](Mixer::Line line) { ++changes[static_cast<size_t>(line)]; };
    }
    QString serverVolume(const LineCase& c) {
        return pactl(
            {QStringLiteral("get-%1-volume").arg(QLatin1String(c.kind)), QLatin1String(c.name)});
    }

    PulseMixer mixer;
    std::array<int, 3> changes = {};
};

TEST_P(PulseMixerTest, SetsTheServersVolumeAndFollowsChangesMadeElsewhere) {
    const LineCase& c = GetParam();
    // Availability arrives later from the server, so the test polls for up to 5 s before using the
    // line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mixer.available(c.line); }, 5000));
    mixer.setVolume(c.line, 8192);
    // The spaces around 8192 keep it from matching inside a longer number in pactl's output.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return serverVolume(c).contains(QStringLiteral(" 8192 ")); }, 5000))
        << serverVolume(c).toStdString();

    pactl({QStringLiteral("set-%1-volume").arg(QLatin1String(c.kind)), QLatin1String(c.name),
           QStringLiteral("20480")});
    // The server is set to 20480 from outside, and the test expects the mixer to report 20479.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mixer.volume(c.line) == 20479; }, 5000))
        << mixer.volume(c.line);
    EXPECT_GT(changes[static_cast<size_t>(c.line)], 0);
    // This puts the line back at 65536, PulseAudio's full volume, so later cases start from a
    // known level.
    pactl({QStringLiteral("set-%1-volume").arg(QLatin1String(c.kind)), QLatin1String(c.name),
           QStringLiteral("65536")});
}

INSTANTIATE_TEST_SUITE_P(Mixer, PulseMixerTest,
                         testing::Values(LineCase{Mixer::Line::Master, "sink", "speaker"},
                                         LineCase{Mixer::Line::Microphone, "source", "mic"}));

// The Wave volume must land on the stream made by our own playback, not on the speaker sink.
TEST(PulseMixer, WaveSetsOnlyOurOwnStream) {
    ORENDEL_SKIP_WITHOUT_PULSEAUDIO();
    PulseMixer mixer;
    ASSERT_TRUE(QTest::qWaitFor([&] { return mixer.available(Mixer::Line::Wave); }, 5000));
    mixer.setVolume(Mixer::Line::Wave, 12288);
    QtAudioOutput output;
    ASSERT_TRUE(output.open(WaveFormat::forRecording(8000, 8)));
    // 0x80 is silence for unsigned 8-bit samples. 24000 bytes keep the stream playing long enough
    // for it to show in the sink-input list.
    const QByteArray silence(8000 * 3, '\x80');
    ASSERT_TRUE(output.play(silence));
    const auto streamVolume = [] {
        return pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    };
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return streamVolume().contains(QStringLiteral(" 12288 ")); }, 5000))
        << streamVolume().toStdString();
    // The speaker sink itself must not have taken the Wave volume.
    EXPECT_FALSE(pactl({QStringLiteral("get-sink-volume"), QStringLiteral("speaker")})
                     .contains(QStringLiteral(" 12288 ")));
    output.close();
}

} // namespace
} // namespace orendel
