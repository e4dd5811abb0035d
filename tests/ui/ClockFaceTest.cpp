// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClockFace.h"
#include "ui/GdiPainter.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <memory>

namespace orendel {

namespace {

const QColor Background(224, 223, 227);
const QColor Hand(130, 130, 130);

// A clock that reads its time from `now`, in the owners' colours.
struct Clock {
    QTime now{3, 0, 0};
    ClockFace face{nullptr, [this] { return now; }};

    Clock(int width, int height, bool secondHand = false) {
        face.resize(width, height);
        face.setBackgroundColor(Background);
        face.setHandColor(Hand);
        face.setShowSecondHand(secondHand);
    }
    QImage image() { return face.grab().toImage(); }
    void tickAt(QTime time) {
        now = time;
        face.tick();
    }
};

// Counts the paint events a widget receives and the area they cover.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

} // namespace

TEST(ClockFace, MarksInAFortyPixelClockAreFourPixelsWithARaisedBorder) {
    Clock clock(40, 40);
    const QImage image = clock.image();
    // The 12 o'clock mark is centred on (20, 3): mark size 2 gives a 4x4
    // square from (18, 1) to (21, 4); its sides are partly overdrawn by the
    // small marks at 59 and 1 minutes.
    EXPECT_EQ(image.pixelColor(20, 0), Background);
    EXPECT_EQ(image.pixelColor(18, 1), GdiPainter::highlightColor());
    EXPECT_EQ(image.pixelColor(20, 1), GdiPainter::highlightColor());
    EXPECT_EQ(image.pixelColor(21, 1), GdiPainter::shadowColor());
    EXPECT_NE(image.pixelColor(20, 2), Background);
    EXPECT_EQ(image.pixelColor(20, 4), GdiPainter::shadowColor());
    EXPECT_EQ(image.pixelColor(20, 5), Background);
}

TEST(ClockFace, HandsAtThreeAndHalfPastThree) {
    Clock clock(100, 100);
    QImage image = clock.image();
    EXPECT_EQ(image.pixelColor(70, 50), Hand) << "hour hand points right";
    EXPECT_EQ(image.pixelColor(50, 25), Hand) << "minute hand points up";
    EXPECT_EQ(image.pixelColor(50, 75), Background);
    EXPECT_EQ(image.pixelColor(30, 50), Background);

    clock.tickAt(QTime(3, 30, 0));
    image = clock.image();
    EXPECT_EQ(image.pixelColor(50, 75), Hand) << "minute hand points down";
    EXPECT_EQ(image.pixelColor(50, 25), Background);
    EXPECT_EQ(image.pixelColor(70, 50), Background) << "hour hand left 3 o'clock";
    EXPECT_EQ(image.pixelColor(69, 54), Hand) << "hour hand at position 17";
}

TEST(ClockFace, WideControlGivesAnEllipse) {
    Clock clock(100, 50);
    const QImage image = clock.image();
    // Large marks at 12 and 3 o'clock sit at 0.9 of each radius: (50, 3) and (95, 25).
    EXPECT_EQ(image.pixelColor(49, 1), GdiPainter::highlightColor());
    EXPECT_EQ(image.pixelColor(93, 23), GdiPainter::highlightColor());
    EXPECT_EQ(image.pixelColor(96, 26), GdiPainter::shadowColor());
    // The minute hand at 3:00 reaches 0.7 of the shorter radius: its tip is (50, 8).
    EXPECT_EQ(image.pixelColor(50, 8), Hand);
    EXPECT_EQ(image.pixelColor(50, 7), Background);
}

// Moving the hands on a tick must leave the same picture as drawing the clock
// afresh at the new time: the old hands are erased completely.
TEST(ClockFace, TickLeavesTheSamePictureAsAFreshClock) {
    for (const bool secondHand : {false, true}) {
        Clock ticked(120, 120, secondHand);
        ticked.now = QTime(3, 0, 10);
        ticked.face.setRunning(false);
        ticked.face.setRunning(true);
        ticked.image();
        ticked.tickAt(QTime(3, 0, 11));
        ticked.tickAt(QTime(3, 30, 45));
        ticked.tickAt(QTime(15, 31, 45));

        Clock fresh(120, 120, secondHand);
        fresh.now = QTime(3, 31, 45);
        fresh.face.setRunning(false);
        fresh.face.setRunning(true);
        EXPECT_EQ(ticked.image(), fresh.image()) << "second hand " << secondHand;
    }
}

TEST(ClockFace, TickRepaintsOnlyTheHandsThatMoved) {
    Clock clock(120, 120);
    clock.face.show();
    QApplication::processEvents();
    PaintSpy spy(clock.face);

    clock.tickAt(QTime(3, 0, 30));
    QApplication::processEvents();
    EXPECT_EQ(spy.count, 0) << "no second hand and the minute did not change";

    clock.tickAt(QTime(3, 1, 0));
    QApplication::processEvents();
    EXPECT_EQ(spy.count, 1);
    // The marks at 12 and 9 o'clock lie outside the repainted area.
    EXPECT_FALSE(spy.painted.intersects(QRect(0, 0, 120, 10)));
    EXPECT_FALSE(spy.painted.intersects(QRect(0, 0, 10, 120)));
}

TEST(ClockFace, ColourSettersRepaintOnlyOnAChange) {
    Clock clock(60, 60);
    clock.face.show();
    QApplication::processEvents();
    PaintSpy spy(clock.face);

    clock.face.setBackgroundColor(Background);
    clock.face.setHandColor(Hand);
    clock.face.setShowSecondHand(false);
    EXPECT_EQ(spy.count, 0);

    clock.face.setBackgroundColor(QColor(236, 233, 216));
    EXPECT_EQ(spy.count, 1) << "redrawn at once";
    EXPECT_EQ(spy.painted, QRegion(clock.face.rect()));
    clock.face.setHandColor(Qt::black);
    clock.face.setShowSecondHand(true);
    EXPECT_EQ(spy.count, 3);
    EXPECT_EQ(clock.image().pixelColor(0, 0), QColor(236, 233, 216));
}

} // namespace orendel
