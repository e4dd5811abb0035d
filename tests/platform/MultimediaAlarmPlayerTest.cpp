// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MultimediaAlarmPlayer.h"

#include "CaseName.h"

#include <QTest>

#include <gtest/gtest.h>

namespace orendel {

namespace {

struct MediaCase {
    const char* file;
    bool pictures;
    friend void PrintTo(const MediaCase& c, std::ostream* os) { *os << c.file; }
};

QString mediaPath(const char* file) {
    return QStringLiteral(ORENDEL_TEST_DATA "/media/") + QString::fromLatin1(file);
}

class MultimediaAlarmPlayerTest : public testing::TestWithParam<MediaCase> {
protected:
    static void SetUpTestSuite() { MultimediaAlarmPlayer::chooseMediaBackend(); }
};

} // namespace

// Each format loads through the real backend; a video's pictures reach the
// frame handler once it plays.
TEST_P(MultimediaAlarmPlayerTest, LoadsAndPlays) {
    MultimediaAlarmPlayer player;
    QImage lastFrame;
    player.setFrameHandler([&](const QImage& frame) { lastFrame = frame; });
    player.load(mediaPath(GetParam().file));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded(); }, 5000));
    player.play();
    if (!GetParam().pictures) {
        // The beep sample, which Qt loads on a thread of its own when the
        // player is made, finishes loading before the test ends; a load still
        // under way at exit shows as a leak under LeakSanitizer.
        QTest::qWait(500);
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lastFrame.isNull(); }, 5000));
    const QColor centre = lastFrame.pixelColor(lastFrame.rect().center());
    EXPECT_NEAR(centre.red(), 200, 12);
    EXPECT_NEAR(centre.green(), 30, 12);
    EXPECT_NEAR(centre.blue(), 40, 12);
}

INSTANTIATE_TEST_SUITE_P(Formats, MultimediaAlarmPlayerTest,
                         testing::Values(MediaCase{"tone.wav", false}, MediaCase{"tone.ogg", false},
                                         MediaCase{"tone.mp3", false},
                                         MediaCase{"tone.flac", false}, MediaCase{"red.mp4", true},
                                         MediaCase{"red.webm", true}),
                         CaseName());

TEST(MultimediaAlarmPlayer, FileThatIsNoMediaNeverLoads) {
    MultimediaAlarmPlayer::chooseMediaBackend();
    for (const QString& path : {mediaPath("not-media.mp3"), mediaPath("missing.ogg")}) {
        MultimediaAlarmPlayer player;
        player.load(path);
        QTest::qWait(1500);
        EXPECT_FALSE(player.isLoaded()) << path.toStdString();
    }
}

} // namespace orendel
