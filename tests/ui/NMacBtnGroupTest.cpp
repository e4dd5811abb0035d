/*
 * Tests a widget that builds a grid of flat latch buttons from parallel lists of texts and ids,
 * finds them by id, and keeps exactly one selected. Build is given the texts, ids, row count,
 * column count and font; it refuses bad sizes and then creates no buttons. A click on a button
 * that is not down makes it the selected one and sends buttonClicked with its id, while Select
 * only changes the state and sends nothing.
 */
#include "ui/NMacBtnGroup.h"
#include "ui/CMacButton.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Passed to the group's constructor.
const QColor Face(224, 223, 227);
const QStringList Texts{QStringLiteral("Diary"), QStringLiteral("Recorder")};
// FindButton looks buttons up by these ids, not by position.
const QList<int> Ids{180, 181};

// The main window's page bar: one row of three cells, two buttons.
struct PageBar {
    // Built and then given Select(180), so each test starts with the first button down.
    NMacBtnGroup group{Face};
    QSignalSpy clicks{&group, &NMacBtnGroup::buttonClicked};

    PageBar() {
        group.resize(240, 24);
        group.Build(Texts, Ids, 1, 3, QFont(QStringLiteral("Tahoma"), 9));
        group.Select(180);
        group.show();
    }
    void click(int id) { QTest::mouseClick(group.FindButton(id), Qt::LeftButton); }
    CMacButton::State state(int id) const { return group.FindButton(id)->GetState(); }
};

} // namespace

TEST(NMacBtnGroup, BuildPlacesFlatLatchButtonsInTheGrid) {
    PageBar bar;
    // Cells of (240 - 1) / 3 by 24 - 1 pixels; neighbours share a border line.
    EXPECT_EQ(bar.group.FindButton(180)->geometry(), QRect(0, 0, 80, 24));
    // The second cell starts at (240 - 1) / 3 = 79 and the buttons are 80 wide, so the first
    // button's right edge lies on the same line as the second one's left edge.
    EXPECT_EQ(bar.group.FindButton(181)->geometry(), QRect(79, 0, 80, 24));
    for (const int id : Ids) {
        const CMacButton* button = bar.group.FindButton(id);
        EXPECT_TRUE(button->IsFlat());
        EXPECT_EQ(button->GetMode(), CMacButton::Latch);
        EXPECT_EQ(button->GetCornerSize(), QSize(6, 6));
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_EQ(bar.group.FindButton(181)->text(), QStringLiteral("Recorder"));
    EXPECT_EQ(bar.group.FindButton(182), nullptr);
}

// Cells are (101 - 1) / 2 = 50 by (41 - 1) / 2 = 20, buttons 51 by 21; the buttons fill the first
// row, then go on to the second, so id 3 starts at y 20.
TEST(NMacBtnGroup, GridOfSeveralRowsFillsRowByRow) {
    NMacBtnGroup group(Face);
    group.resize(101, 41);
    ASSERT_TRUE(group.Build({"a", "b", "c"}, {1, 2, 3}, 2, 2, QFont()));
    EXPECT_EQ(group.FindButton(2)->geometry(), QRect(50, 0, 51, 21));
    EXPECT_EQ(group.FindButton(3)->geometry(), QRect(0, 20, 51, 21));
}

struct BadBuild {
    QStringList texts;
    QList<int> ids;
    int rows;
    int columns;
};

class NMacBtnGroupBadBuild : public testing::TestWithParam<BadBuild> {};

TEST_P(NMacBtnGroupBadBuild, IsRefusedAndCreatesNothing) {
    const BadBuild c = GetParam();
    NMacBtnGroup group(Face);
    group.resize(240, 24);
    EXPECT_FALSE(group.Build(c.texts, c.ids, c.rows, c.columns, QFont()));
    EXPECT_TRUE(group.findChildren<CMacButton*>().isEmpty());
}

// Covers lists of unequal length, a zero row count, a negative column count, more texts than
// cells, and sizes whose product would be negative.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NMacBtnGroupBadBuild,
    testing::Values(BadBuild{{"a", "b"}, {1}, 1, 2}, // lists of different lengths
                    BadBuild{{"a"}, {1}, 0, 1}, BadBuild{{"a"}, {1}, 1, -1},
                    BadBuild{{"a", "b", "c"}, {1, 2, 3}, 1, 2}, // more texts than cells
                    BadBuild{{"a"}, {1}, 65536, -65536}));

// A click moves the down state to the clicked button and reports its id; Select moves it back but
// sends no signal.
TEST(NMacBtnGroup, ExactlyOneButtonIsDown) {
    PageBar bar;
    EXPECT_EQ(bar.group.GetSelected(), 180);
    EXPECT_EQ(bar.state(181), CMacButton::Normal);

    bar.click(181);
    EXPECT_EQ(bar.state(181), CMacButton::Down);
    EXPECT_EQ(bar.state(180), CMacButton::Normal);
    EXPECT_EQ(bar.group.GetSelected(), 181);
    ASSERT_EQ(bar.clicks.count(), 1);
    EXPECT_EQ(bar.clicks.at(0).at(0).toInt(), 181);

    bar.group.Select(180);
    EXPECT_EQ(bar.group.GetSelected(), 180);
    EXPECT_EQ(bar.state(181), CMacButton::Normal);
    EXPECT_EQ(bar.clicks.count(), 1) << "selecting in code reports nothing";
}

// Clicking the selected button keeps it down and sends nothing.
TEST(NMacBtnGroup, ClickOnTheButtonThatIsDownChangesNothing) {
    PageBar bar;
    bar.click(180);
    EXPECT_EQ(bar.state(180), CMacButton::Down);
    EXPECT_EQ(bar.state(181), CMacButton::Normal);
    EXPECT_EQ(bar.clicks.count(), 0);
}

// Selecting 0, an id no button has, leaves no button selected, and GetSelected gives 0.
TEST(NMacBtnGroup, NoButtonDownSelectsNothing) {
    PageBar bar;
    bar.group.Select(0);
    EXPECT_EQ(bar.group.GetSelected(), 0);
}
