// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Recorder.h"

#include "CaseName.h"
#include "FakeAudioInput.h"
#include "TempDir.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

namespace orendel {
namespace {

struct LayoutCase {
    quint32 rate;
    quint16 bits;
    int buffers;
    qsizetype bytesEach;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.rate << "Hz" << c.bits << "bit";
}

class BufferLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(BufferLayout, MatchesTheFormatsOfTheSettings) {
    const WaveFormat format = WaveFormat::forRecording(GetParam().rate, GetParam().bits);
    EXPECT_EQ(Recorder::bufferCount(format), GetParam().buffers);
    EXPECT_EQ(Recorder::bufferLength(format), GetParam().bytesEach);
}

// Each buffer holds a tenth of the rate in bytes, rounded down, whatever the bits: 11025 Hz gives
// 1102. Only 22050 Hz at 16 bits differs, with 5 buffers of 4410 bytes instead of 10 of 2205.
INSTANTIATE_TEST_SUITE_P(
    Recorder, BufferLayout,
    testing::Values(LayoutCase{8000, 8, 10, 800}, LayoutCase{8000, 16, 10, 800},
                    LayoutCase{11025, 8, 10, 1102}, LayoutCase{11025, 16, 10, 1102},
                    LayoutCase{22050, 8, 10, 2205}, LayoutCase{22050, 16, 5, 4410},
                    LayoutCase{44100, 8, 10, 4410}, LayoutCase{44100, 16, 10, 4410}),
    CaseName());

struct LevelCase {
    const char* name;
    QByteArray firstBytes;
    quint16 bits;
    int level;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class BufferLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(BufferLevel, IsTheFirstSamplesDistanceFromSilence) {
    EXPECT_EQ(Recorder::level(GetParam().firstBytes, GetParam().bits), GetParam().level);
}

// Only the first sample counts. For 8 bits the level is the distance from 0x80: 0xff gives 127 and
// 0x00 gives 128. For 16 bits the two bytes are read little-endian and signed: e803 is 1000, 18fc
// is -1000 and gives 1000, and 0080 is -32768 and gives 32768.
INSTANTIATE_TEST_SUITE_P(
    Recorder, BufferLevel,
    testing::Values(LevelCase{"Silence8", QByteArray::fromHex("80ff"), 8, 0},
                    LevelCase{"Top8", QByteArray::fromHex("ff00"), 8, 127},
                    LevelCase{"Bottom8", QByteArray::fromHex("0000"), 8, 128},
                    LevelCase{"Positive16", QByteArray::fromHex("e803"), 16, 1000},
                    LevelCase{"Negative16", QByteArray::fromHex("18fc"), 16, 1000},
                    // Outside the meter's range 0..32767: the meter keeps its value.
                    LevelCase{"Lowest16", QByteArray::fromHex("0080"), 16, 32768}),
    CaseName());

class RecorderTest : public testing::Test {
protected:
    TempDir dir;
    FakeAudioInput input;
    Recorder recorder{input, dir.filePath(QStringLiteral("rec.tmp"))};
    const WaveFormat format = WaveFormat::forRecording(8000, 8); // buffers of 800 bytes
};

TEST_F(RecorderTest, CutsCaptureIntoBuffersAndKeepsEverySampleUpToTheStop) {
    QSignalSpy levels(&recorder, &Recorder::levelReported);
    ASSERT_TRUE(recorder.start(format));
    input.feed(QByteArray(500, '\x90'));
    input.feed(QByteArray(700, '\x70'));
    input.feed(QByteArray(300, '\x85'));
    // These are bytes the input still holds when stop is called; the written file shows that stop
    // takes them into the recording as well.
    input.onTheWay = QByteArray(150, '\x81');
    ASSERT_TRUE(recorder.stop());

    // Two whole buffers were reported, each by its first sample.
    ASSERT_EQ(levels.count(), 1 + 0 + 1);
    // The feeds and the held bytes end at 500, 1200, 1500 and 1650 bytes. The 800-byte boundary is
    // crossed while feeding the 700 bytes and next only with the held 150, hence 1 + 0 + 1. Both
    // buffers report 16, from 0x90 - 128 and 128 - 0x70.
    EXPECT_EQ(levels[0][0].toInt(), 0x90 - 128);
    EXPECT_EQ(levels[0][1].toInt(), 128);
    EXPECT_EQ(levels[1][0].toInt(), 128 - 0x70);
    const QByteArray written = dir.read(QStringLiteral("rec.tmp"));
    EXPECT_EQ(written, QByteArray(500, '\x90') + QByteArray(700, '\x70') + QByteArray(300, '\x85') +
                           QByteArray(150, '\x81'));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(dir.filePath(QStringLiteral("rec.tmp"))).constData(), &status),
              0);
    // Only the owner may read and write the recording file.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_FALSE(input.running());
}

TEST_F(RecorderTest, AppendsToWhatTheFileHoldsAndCountsItsSeconds) {
    dir.write(QStringLiteral("rec.tmp"), QByteArray(8000, '\x80'));
    ASSERT_TRUE(recorder.start(format));
    input.feed(QByteArray(1600, '\x81'));
    // Right after feeding, the seconds count 8800 bytes at 8000 a second, which is 1.1 s. By the
    // stop, all 1600 fed bytes reach the file: 8000 + 1600 = 9600.
    EXPECT_DOUBLE_EQ(recorder.recordedSeconds(), 8800.0 / 8000.0);
    ASSERT_TRUE(recorder.stop());
    EXPECT_EQ(dir.read(QStringLiteral("rec.tmp")).size(), 9600);
}

TEST_F(RecorderTest, AMicrophoneThatCannotStartLeavesItNotRecording) {
    input.refusal = QStringLiteral("No microphone was found");
    const Result<void> started = recorder.start(format);
    ASSERT_FALSE(started);
    // The input's refusal text is passed on unchanged, without the "Audio Open Error" prefix that
    // the player's load errors carry.
    EXPECT_EQ(started.error(), input.refusal);
    EXPECT_FALSE(recorder.isRecording());
}

} // namespace
} // namespace orendel
