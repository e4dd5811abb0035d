// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/widgets/AlarmWindow.h"

#include "ui/ClockFace.h"
#include "ui/MacButton.h"
#include "ui/MacButtonAccessible.h"
#include "ui/SkinLabel.h"
#include "ui/Theme.h"
#include "ui/VideoView.h"

#include "FakeAlarmPlayer.h"
#include "FakeClock.h"
#include "TabChain.h"

#include <QTest>

#include <gtest/gtest.h>

namespace orendel {

using namespace Qt::StringLiterals;

namespace {

// Each window gets a fake player that writes into the shared record the test reads, and a fake
// clock set to a fixed moment.
class AlarmWindowTest : public testing::Test {
protected:
    // The player is built from the current record, so a test that replaces player before open
    // reads only the new window's calls.
    std::unique_ptr<AlarmWindow> open(const AlarmNotice& notice) {
        auto window = std::make_unique<AlarmWindow>(
            notice, std::make_unique<FakeAlarmPlayer>(player), clock.clock());
        window->show();
        return window;
    }

    std::shared_ptr<FakeAlarmPlayer::Record> player = std::make_shared<FakeAlarmPlayer::Record>();
    FakeClock clock{QDateTime(QDate(2026, 12, 6), QTime(7, 30, 0))};
};

} // namespace

// The alarm window's size, title, note, clock face and Close button, and that Close hides it.
TEST_F(AlarmWindowTest, LaysOutNoteClockAndCloseButton) {
    auto window = open(AlarmNotice::due(u"07:30:00"_s, QString(), u"Dentist"_s));
    EXPECT_EQ(window->size(), QSize(480, 300));
    EXPECT_EQ(window->windowTitle(), u"Alarm active - 07:30:00"_s);
    EXPECT_EQ(window->noteLabel()->text(), u"Dentist"_s);
    EXPECT_EQ(window->noteLabel()->geometry(), QRect(10, 35, 172, 222));
    EXPECT_EQ(window->clockFace()->geometry(), QRect(182, 40, 288, 240));
    EXPECT_TRUE(window->clockFace()->isVisible());
    EXPECT_FALSE(window->playerView()->isVisible());
    // Close is found by its text, the & marking its mnemonic.
    const QList<MacButton*> buttons = window->clientArea()->findChildren<MacButton*>();
    const auto close = std::find_if(buttons.begin(), buttons.end(),
                                    [](MacButton* b) { return b->text() == u"&Close"_s; });
    ASSERT_NE(close, buttons.end());
    EXPECT_EQ((*close)->geometry(), QRect(50, 258, 70, 22));
    QTest::mouseClick(*close, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

// An empty note shows "No Title.", and a test notice says "test" in its title instead of "active".
TEST_F(AlarmWindowTest, EmptyNoteShowsNoTitle) {
    auto window = open(AlarmNotice::test(u"07:30:00"_s, QString(), QString()));
    EXPECT_EQ(window->noteLabel()->text(), u"No Title."_s);
    EXPECT_EQ(window->windowTitle(), u"Alarm test - 07:30:00"_s);
}

// What the window does with each kind of media part over three seconds: the
// beep, the clock face or the player in its place.
TEST_F(AlarmWindowTest, MediaPartDecidesBeepClockOrPlayer) {
    struct Case {
        const char* what;
        QString media;
        bool fileLoads;
        int beeps;
        bool playerShown;
        bool stillWaiting;
    };
    // Only the exact "Beep Only" beeps; empty media stays silent on the clock face, and any other
    // text is loaded as a file.
    const Case cases[] = {
        {"beep only", u"Beep Only"_s, true, 3, false, false},
        {"silent", QString(), true, 0, false, false},
        {"playable file", u"/music/wake.ogg"_s, true, 0, true, false},
        {"unplayable file", u"/music/broken.ogg"_s, false, 0, false, true},
        // Only the exact text beeps; anything else is a file name.
        {"lower-case beep", u"beep only"_s, false, 0, false, true},
    };
    for (const Case& c : cases) {
        // A fresh record per case, so loads, beeps and plays counts never carry over.
        player = std::make_shared<FakeAlarmPlayer::Record>();
        player->loads = c.fileLoads;
        auto window = open(AlarmNotice::due(u"07:30:00"_s, c.media, QString()));
        // Three seconds of both timers; the media timer ticks while it runs.
        for (int tick = 0; tick < 6; ++tick) {
            if (window->isWaitingForMedia())
                window->pollMedia();
            if (tick % 2 == 1)
                window->everySecond();
        }
        // The same rule the window must follow: any nonempty media except "Beep Only" is a file to
        // load.
        const bool file = c.media.size() > 0 && c.media != u"Beep Only"_s;
        EXPECT_EQ(player->loaded, file ? QStringList{c.media} : QStringList()) << c.what;
        EXPECT_EQ(player->beeps, c.beeps) << c.what;
        EXPECT_EQ(player->plays, c.playerShown ? 1 : 0) << c.what;
        EXPECT_EQ(window->playerView()->isVisible(), c.playerShown) << c.what;
        EXPECT_EQ(window->clockFace()->isVisible(), !c.playerShown) << c.what;
        // A file that will not load leaves the window waiting for media, on the clock face.
        EXPECT_EQ(window->isWaitingForMedia(), c.stillWaiting) << c.what;
        if (c.playerShown) {
            // The player sits where the clock face is, but 5 pixels shorter.
            EXPECT_EQ(window->playerView()->geometry(), QRect(182, 40, 288, 235)) << c.what;
        }
    }
}

TEST_F(AlarmWindowTest, PlayerShowsTheVideoPictures) {
    auto window = open(AlarmNotice::due(u"07:30:00"_s, u"/films/wake.mp4"_s, QString()));
    // One poll loads the file and gives the player a frame handler to push pictures into.
    window->pollMedia();
    ASSERT_TRUE(player->frameHandler);
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(QColor(200, 30, 40));
    player->frameHandler(frame);
    EXPECT_EQ(window->playerView()->frame(), frame);
    const QImage shown = window->playerView()->grab().toImage();
    // The centre pixel of the grabbed view shows the frame's colour.
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(200, 30, 40));
}

// The clock window's text is the full date and time and moves on with the clock; it never beeps.
TEST_F(AlarmWindowTest, ClockWindowTextRunsWithTheTime) {
    auto window = open(AlarmNotice::clock(clock.now()));
    EXPECT_EQ(window->windowTitle(), u"Clock"_s);
    EXPECT_EQ(window->noteLabel()->text(), u"Sunday, December 06, 2026 07:30:00"_s);
    // One second later, everySecond redraws the text with the new time.
    clock.advance(1000);
    window->everySecond();
    EXPECT_EQ(window->noteLabel()->text(), u"Sunday, December 06, 2026 07:30:01"_s);
    EXPECT_EQ(player->beeps, 0);
}

TEST_F(AlarmWindowTest, ClockFaceHasGreyHandsOnTheThemeFace) {
    auto window = std::make_unique<AlarmWindow>(
        AlarmNotice::clock(clock.now()), std::make_unique<FakeAlarmPlayer>(player), clock.clock());
    // The theme is set before the window is shown, so the face is drawn in its colours.
    Theme::set(*window, 7);
    window->show();
    const QImage face = window->clockFace()->grab().toImage();
    // The corner pixel of the grabbed face is the theme's face colour.
    EXPECT_EQ(face.pixelColor(2, 2), Theme::colorsOf(window.get()).face);
    // Counts pixels of exactly (130, 130, 130); more than 100 means the hands were drawn.
    int grey = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x)
            grey += face.pixelColor(x, y) == QColor(130, 130, 130);
    }
    EXPECT_GT(grey, 100) << "the hour and minute hands";
}

} // namespace orendel

namespace orendel {

// The alarm window and the Clock window have one control: Tab stays on Close.
TEST_F(AlarmWindowTest, TabReachesTheCloseButton) {
    MacButtonAccessible::install();
    const AlarmNotice notices[] = {AlarmNotice::due(u"07:30:00"_s, QString(), u"Dentist"_s),
                                   AlarmNotice::clock(clock.now())};
    for (const AlarmNotice& notice : notices) {
        // The notice's title names which window failed.
        SCOPED_TRACE(qPrintable(notice.title));
        auto window = open(notice);
        // Both the tab chain and real Tab presses reach only the Close button, named without its &
        // marker.
        EXPECT_EQ(tabChain(*window), QStringList{QStringLiteral("Close")});
        EXPECT_EQ(tabPresses(*window), QStringList{QStringLiteral("Close")});
    }
}

} // namespace orendel
