// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProgressBar.h"
#include "ui/GdiPainter.h"

#include "CaseName.h"

#include <QApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

namespace orendel {

namespace {

const QColor ParentColor(236, 233, 216);
const QColor BarColor(0, 150, 255);

// A bar on a parent that paints its own background colour.
struct BarOnParent {
    QWidget parent;
    ProgressBar* bar = new ProgressBar(&parent);

    explicit BarOnParent(int width, int height = 16) {
        parent.resize(width + 20, height + 20);
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, ParentColor);
        parent.setPalette(palette);
        bar->setGeometry(10, 10, width, height);
        bar->setColor(BarColor);
    }
    // The bar's pixels as they are drawn afresh.
    QImage image() { return parent.grab(bar->geometry()).toImage(); }
    // The bar's pixels as they stand on screen after the pending repaints.
    QImage onScreen() {
        QApplication::processEvents();
        return parent.screen()->grabWindow(parent.winId()).toImage().copy(bar->geometry());
    }
    // One past the last filled column in the middle row, 0 when nothing is filled.
    static int filledEnd(const QImage& image) {
        int end = 0;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, image.height() / 2) == BarColor)
                end = x + 1;
        return end;
    }
};

} // namespace

struct FillCase {
    int width;
    int minimum;
    int maximum;
    int position;
    int filledEnd;
};

void PrintTo(const FillCase& testCase, std::ostream* os) {
    *os << testCase.position << " of " << testCase.minimum << ".." << testCase.maximum << " on "
        << testCase.width << " px";
}

class ProgressBarFill : public testing::TestWithParam<FillCase> {};

// The bar starts inside the one-pixel margin and ends at
// min(width - 1, 1 + trunc(share * width)) - 1, exclusive.
TEST_P(ProgressBarFill, EndsWhereTheShareOfTheWidthEnds) {
    const FillCase c = GetParam();
    BarOnParent bar(c.width);
    bar.bar->setRange(c.minimum, c.maximum);
    ASSERT_TRUE(bar.bar->setPosition(c.position));
    const QImage image = bar.image();
    EXPECT_EQ(BarOnParent::filledEnd(image), c.filledEnd);
    if (c.filledEnd > 0) {
        EXPECT_EQ(image.pixelColor(1, 1), BarColor);
        EXPECT_EQ(image.pixelColor(1, 0), ParentColor);
        EXPECT_EQ(image.pixelColor(0, 8), ParentColor);
        EXPECT_EQ(image.pixelColor(1, image.height() - 1), ParentColor);
    }
    EXPECT_EQ(image.pixelColor(c.width - 1, 8), ParentColor);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ProgressBarFill,
    testing::Values(FillCase{240, 0, 100, 50, 120}, // half: up to the middle
                    FillCase{240, 0, 100, 0, 0}, FillCase{240, 0, 100, 100, 238},
                    FillCase{10, 0, 3, 1, 3},         // 3.33 pixels truncate to 3
                    FillCase{240, 50, 150, 100, 120}, // a range not starting at 0
                    FillCase{240, 0, 0, 0, 0}),       // an empty range shows no bar
    CaseName());

TEST(ProgressBar, PositionOutsideTheRangeIsRefused) {
    BarOnParent bar(100);
    bar.bar->setRange(0, 100);
    ASSERT_TRUE(bar.bar->setPosition(40));
    EXPECT_FALSE(bar.bar->setPosition(101));
    EXPECT_FALSE(bar.bar->setPosition(-1));
    EXPECT_EQ(bar.bar->position(), 40);
    EXPECT_EQ(BarOnParent::filledEnd(bar.image()), 40);
    EXPECT_TRUE(bar.bar->setPosition(100));
}

TEST(ProgressBar, BorderIsSunken) {
    BarOnParent bar(100);
    bar.bar->setRange(0, 10);
    bar.bar->setPosition(10);
    bar.bar->setBorder(true);
    const QImage image = bar.image();
    EXPECT_EQ(image.pixelColor(0, 0), GdiPainter::darkShadowColor());
    EXPECT_EQ(image.pixelColor(50, 0), GdiPainter::darkShadowColor());
    EXPECT_EQ(image.pixelColor(99, 15), GdiPainter::lightColor());
    EXPECT_EQ(image.pixelColor(99, 8), GdiPainter::lightColor());
    EXPECT_EQ(image.pixelColor(50, 8), BarColor);
}

TEST(ProgressBar, ShrinkingBarUncoversTheParent) {
    BarOnParent bar(200);
    bar.bar->setRange(0, 100);
    bar.bar->setPosition(90);
    bar.parent.show();
    EXPECT_EQ(BarOnParent::filledEnd(bar.onScreen()), 180);
    bar.bar->setPosition(30);
    const QImage image = bar.onScreen();
    EXPECT_EQ(BarOnParent::filledEnd(image), 60);
    EXPECT_EQ(image.pixelColor(100, 8), ParentColor);
}

} // namespace orendel
