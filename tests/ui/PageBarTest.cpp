// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PageBar.h"
#include "ui/MacButton.h"
#include "ui/Theme.h"

#include "CaseName.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace orendel {

namespace {

const QStringList Texts{QStringLiteral("Diary"), QStringLiteral("Recorder")};
const QList<int> Ids{180, 181};

// The main window's page bar: one row of three cells, two buttons.
struct PageBarFixture {
    PageBar group;
    QSignalSpy clicks{&group, &PageBar::buttonClicked};

    // Built for three cells with two texts, so the third cell stays empty; the test starts with
    // button 180 down.
    PageBarFixture() {
        group.resize(240, 24);
        group.build(Texts, Ids, 1, 3, QFont(QStringLiteral("Tahoma"), 9));
        group.select(180);
        group.show();
    }
    void click(int id) { QTest::mouseClick(group.findButton(id), Qt::LeftButton); }
    // Reads the state of a button found by id; a missing id would give a null button here.
    MacButton::State state(int id) const { return group.findButton(id)->state(); }
};

} // namespace

TEST(PageBar, BuildPlacesFlatLatchButtonsInTheGrid) {
    PageBarFixture bar;
    // Cells of (240 - 1) / 3 by 24 - 1 pixels; neighbours share a border line.
    EXPECT_EQ(bar.group.findButton(180)->geometry(), QRect(0, 0, 80, 24));
    // (240 - 1) / 3 gives cells 79 wide, and the buttons are one pixel wider, so neighbours
    // overlap on one border line; each button is flat, latching, with corners of 6 by 6.
    EXPECT_EQ(bar.group.findButton(181)->geometry(), QRect(79, 0, 80, 24));
    for (const int id : Ids) {
        const MacButton* button = bar.group.findButton(id);
        EXPECT_TRUE(button->isFlat());
        EXPECT_EQ(button->mode(), MacButton::Mode::Latch);
        EXPECT_EQ(button->cornerSize(), QSize(6, 6));
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_EQ(bar.group.findButton(181)->text(), QStringLiteral("Recorder"));
    EXPECT_EQ(bar.group.findButton(182), nullptr);
}

TEST(PageBar, GridOfSeveralRowsFillsRowByRow) {
    PageBar group;
    group.resize(101, 41);
    ASSERT_TRUE(group.build({"a", "b", "c"}, {1, 2, 3}, 2, 2, QFont()));
    // With 101 by 41 split into two by two, cells are 50 by 20 and buttons 51 by 21; the third id
    // starts the second row.
    EXPECT_EQ(group.findButton(2)->geometry(), QRect(50, 0, 51, 21));
    EXPECT_EQ(group.findButton(3)->geometry(), QRect(0, 20, 51, 21));
}

struct BadBuild {
    QStringList texts;
    QList<int> ids;
    int rows;
    int columns;
};

// Prints the list lengths and the grid size, for example "2 texts 1 ids 1x2".
void PrintTo(const BadBuild& testCase, std::ostream* os) {
    *os << testCase.texts.size() << " texts " << testCase.ids.size() << " ids " << testCase.rows
        << "x" << testCase.columns;
}

class PageBarBadBuild : public testing::TestWithParam<BadBuild> {};

TEST_P(PageBarBadBuild, IsRefusedAndCreatesNothing) {
    const BadBuild c = GetParam();
    PageBar group;
    group.resize(240, 24);
    // A refused build creates no MacButton children, so there is nothing to clean up.
    EXPECT_FALSE(group.build(c.texts, c.ids, c.rows, c.columns, QFont()));
    EXPECT_TRUE(group.findChildren<MacButton*>().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PageBarBadBuild,
    testing::Values(BadBuild{{"a", "b"}, {1}, 1, 2}, // lists of different lengths
                    BadBuild{{"a"}, {1}, 0, 1}, BadBuild{{"a"}, {1}, 1, -1},
                    BadBuild{{"a", "b", "c"}, {1, 2, 3}, 1, 2}, // more texts than cells
                    BadBuild{{"a"}, {1}, 65536, -65536}),
    CaseName());

// x 200 lies in the empty third cell, from 158 to 237, so the group paints that cell itself in the
// face colour of whichever theme is set.
TEST(PageBar, CellsWithoutAButtonShowTheFaceOfTheTheme) {
    PageBarFixture bar;
    for (const int themeId : {ThemePalette::Silver, ThemePalette::Green}) {
        Theme::set(bar.group, themeId);
        EXPECT_EQ(bar.group.grab().toImage().pixelColor(200, 12),
                  ThemePalette::colors(themeId).face)
            << "theme " << themeId;
    }
}

// Clicking moves the down state and sends the clicked id; select in code moves it back silently.
TEST(PageBar, ExactlyOneButtonIsDown) {
    PageBarFixture bar;
    EXPECT_EQ(bar.group.selected(), 180);
    EXPECT_EQ(bar.state(181), MacButton::State::Normal);

    bar.click(181);
    EXPECT_EQ(bar.state(181), MacButton::State::Down);
    EXPECT_EQ(bar.state(180), MacButton::State::Normal);
    EXPECT_EQ(bar.group.selected(), 181);
    ASSERT_EQ(bar.clicks.count(), 1);
    EXPECT_EQ(bar.clicks.at(0).at(0).toInt(), 181);

    bar.group.select(180);
    EXPECT_EQ(bar.group.selected(), 180);
    EXPECT_EQ(bar.state(181), MacButton::State::Normal);
    EXPECT_EQ(bar.clicks.count(), 1) << "selecting in code reports nothing";
}

// A click on the button that is already down keeps it down and sends no signal.
TEST(PageBar, ClickOnTheButtonThatIsDownChangesNothing) {
    PageBarFixture bar;
    bar.click(180);
    EXPECT_EQ(bar.state(180), MacButton::State::Down);
    EXPECT_EQ(bar.state(181), MacButton::State::Normal);
    EXPECT_EQ(bar.clicks.count(), 0);
}

// Selecting an id that no button has leaves nothing selected, and selected() then gives 0.
TEST(PageBar, NoButtonDownSelectsNothing) {
    PageBarFixture bar;
    bar.group.select(0);
    EXPECT_EQ(bar.group.selected(), 0);
}

} // namespace orendel
