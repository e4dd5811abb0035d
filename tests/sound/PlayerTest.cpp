// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/Player.h"

#include "FakeAudioOutput.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace orendel {
namespace {

// 1000 bytes of 8-bit sound whose bytes tell where they are.
WavImage numberedSound(quint16 bits = 8) {
    // Byte i holds i mod 251, so the bytes run 0 to 250 and start again at 0 from offset 251. With
    // bits set to 16, the same 1000 bytes are read as 500 two-byte samples.
    QByteArray samples;
    for (int i = 0; i < 1000; ++i)
        samples.append(static_cast<char>(i % 251));
    return {WaveFormat::forRecording(8000, bits), samples};
}

class PlayerTest : public testing::Test {
protected:
    // Members are built in declaration order before this body runs. So output exists when player
    // is built on it, and sound is filled before load is called.
    PlayerTest() { EXPECT_TRUE(player.load(sound)); }

    // The offset into the sound of the stretch the output plays.
    qint64 playingFrom() const { return sound.samples.size() - output.playing().size(); }

    FakeAudioOutput output;
    Player player{output};
    WavImage sound = numberedSound();
};

TEST_F(PlayerTest, PlaysPausesResumesAndStopRewinds) {
    ASSERT_TRUE(player.play());
    EXPECT_EQ(player.state(), SoundState::Playing);
    EXPECT_EQ(output.playing(), sound.samples);
    output.advance(300);
    EXPECT_EQ(player.position(), 300);
    player.pause();
    EXPECT_EQ(player.state(), SoundState::Paused);
    EXPECT_TRUE(output.isPaused());
    // Resuming goes on with the same playback: the output still counts one play, unpaused rather
    // than started again.
    ASSERT_TRUE(player.play());
    EXPECT_FALSE(output.isPaused());
    EXPECT_EQ(output.plays(), 1);
    player.stop();
    EXPECT_EQ(player.state(), SoundState::Stopped);
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.playPosition(), 0);
}

struct SeekCase {
    quint16 bits;
    qint64 offset;
    qint64 start;
};

class PlayerSeek : public PlayerTest, public testing::WithParamInterface<SeekCase> {};

// Playback starts at the offset rounded down to a multiple of the bits per
// sample in bytes; the play position keeps the offset.
TEST_P(PlayerSeek, StartsAtTheRoundedOffsetAndKeepsTheOffset) {
    sound = numberedSound(GetParam().bits);
    ASSERT_TRUE(player.load(sound));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(player.seek(GetParam().offset));
    EXPECT_EQ(playingFrom(), GetParam().start);
    EXPECT_EQ(player.playPosition(), GetParam().offset);
    EXPECT_EQ(player.state(), SoundState::Playing);
}

// With 8 bits, an offset of 21 starts at 16 and 800 stays 800. With 16 bits, both 33 and 47 start
// at 32.
INSTANTIATE_TEST_SUITE_P(Player, PlayerSeek,
                         testing::Values(SeekCase{8, 21, 16}, SeekCase{8, 800, 800},
                                         SeekCase{16, 33, 32}, SeekCase{16, 47, 32}));

// A seek while paused plays nothing: the position is the new place until
// the user goes on, and then playback starts there.
TEST_F(PlayerTest, SeekWhilePausedStaysPausedAtTheNewPlace) {
    ASSERT_TRUE(player.play());
    player.pause();
    ASSERT_TRUE(player.seek(504));
    EXPECT_EQ(player.state(), SoundState::Paused);
    EXPECT_EQ(player.position(), 504);
    ASSERT_TRUE(player.play());
    EXPECT_EQ(player.state(), SoundState::Playing);
    EXPECT_EQ(playingFrom(), 504);
}

TEST_F(PlayerTest, AfterPlayingToTheEndPlayStartsWhereThatPlaybackStarted) {
    ASSERT_TRUE(player.seek(400));
    ASSERT_TRUE(player.play());
    EXPECT_EQ(playingFrom(), 400);
    output.finish();
    EXPECT_EQ(player.state(), SoundState::Stopped);
    // Playing to the end puts the position back to 400, where that playback began, not to 0. Only
    // stop rewinds to 0, as the last play shows.
    EXPECT_EQ(player.position(), 400);
    ASSERT_TRUE(player.play());
    EXPECT_EQ(playingFrom(), 400);
    player.stop();
    ASSERT_TRUE(player.play());
    EXPECT_EQ(playingFrom(), 0);
}

TEST_F(PlayerTest, TheEndMarkerStopsPlaybackAndReturnsToItsStart) {
    ASSERT_TRUE(player.seek(200));
    player.setEndMarker(600);
    ASSERT_TRUE(player.play());
    output.advance(300);
    // Each check first lets the event loop run for two position intervals, so the player has had
    // time to look at the position. After 300 bytes it is at 200 + 300 = 500, short of the marker
    // at 600.
    QTest::qWait(2 * Player::PositionIntervalMs);
    EXPECT_EQ(player.state(), SoundState::Playing);
    // Now at 650, past the marker at 600, so playback stops and goes back to 200, where it began.
    output.advance(150);
    QTest::qWait(2 * Player::PositionIntervalMs);
    EXPECT_EQ(player.state(), SoundState::Stopped);
    EXPECT_EQ(player.position(), 200);
    EXPECT_EQ(player.playPosition(), 200);
}

TEST_F(PlayerTest, AnOutputThatCannotOpenLeavesNoSoundAndSaysWhy) {
    output.refusal = QStringLiteral("No sound output device was found.");
    const Result<void> loaded = player.load(sound);
    ASSERT_FALSE(loaded);
    // The load error puts the prefix "Audio Open Error:8: " before the output's own refusal text.
    EXPECT_EQ(loaded.error(),
              QStringLiteral("Audio Open Error:8: No sound output device was found."));
    EXPECT_FALSE(player.hasSound());
    EXPECT_FALSE(player.play());
}

} // namespace
} // namespace orendel
