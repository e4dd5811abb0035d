// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MacRadioButton.h"
#include "ui/Theme.h"

#include "CaseName.h"

#include <QImage>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orendel {

namespace {

// Three radios of one group, the first one checked.
struct RadioGroup : testing::Test {
    // Declared before the spies so that it is destroyed after them; its destructor then deletes
    // the three radios it owns.
    QWidget parent;
    MacRadioButton* first = new MacRadioButton("Silver", &parent);
    MacRadioButton* second = new MacRadioButton("Green", &parent);
    MacRadioButton* third = new MacRadioButton("Blue", &parent);
    // Each radio has its own spy, so a test can tell which radio sent a notice.
    QSignalSpy firstNotices{first, &MacRadioButton::clicked};
    QSignalSpy secondNotices{second, &MacRadioButton::clicked};
    QSignalSpy thirdNotices{third, &MacRadioButton::clicked};

    // Radios stand at y 0, 20 and 40, 18 pixels high; the parent is shown so that the arrow tests
    // can move and read the focus.
    RadioGroup() {
        int y = 0;
        for (MacRadioButton* radio : {first, second, third}) {
            radio->setGeometry(0, y, 100, 18);
            y += 20;
        }
        first->setCheck(true);
        parent.show();
    }

    // Lists the check states in the order first, second, third, to compare with a vector literal.
    std::vector<bool> checks() const { return {first->check(), second->check(), third->check()}; }
    int allNotices() const {
        return int(firstNotices.count() + secondNotices.count() + thirdNotices.count());
    }
};

} // namespace

// The group is every radio that shares the parent, in creation order; a click checks only the
// clicked radio and only that radio notifies.
TEST_F(RadioGroup, ClickChecksTheRadioAndUnchecksTheOthers) {
    EXPECT_EQ(first->group(), (QList<MacRadioButton*>{first, second, third}));
    QTest::mouseClick(third, Qt::LeftButton);
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(thirdNotices.count(), 1);
    EXPECT_EQ(allNotices(), 1);
}

// Unlike a check box, clicking the checked radio leaves it checked, yet it still sends clicked.
TEST_F(RadioGroup, ClickingTheCheckedRadioKeepsItCheckedAndNotifies) {
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(firstNotices.count(), 1);
}

// As with the check box, a release outside sends clicked, but the radio stays unchecked and the
// first radio keeps its check.
TEST_F(RadioGroup, ReleaseOutsideNotifiesWithoutChecking) {
    QTest::mousePress(second, Qt::LeftButton);
    QTest::mouseRelease(second, Qt::LeftButton, {}, QPoint(300, 9));
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(second->isPressed());
    EXPECT_EQ(secondNotices.count(), 1);
}

// The double click counts as a second press and gives a second notice, and the radio stays checked
// rather than toggling off.
TEST_F(RadioGroup, DoubleClickCountsAsASecondPress) {
    QTest::mouseClick(second, Qt::LeftButton);
    QTest::mouseDClick(second, Qt::LeftButton);
    QTest::mouseRelease(second, Qt::LeftButton);
    EXPECT_EQ(secondNotices.count(), 2);
    EXPECT_TRUE(second->check());
}

// Space changes neither the check nor the group and sends nothing, which differs from the check
// box.
TEST_F(RadioGroup, SpaceBarOnlyShowsThePressedLook) {
    QTest::keyPress(second, Qt::Key_Space);
    EXPECT_TRUE(second->isPressed());
    QTest::keyRelease(second, Qt::Key_Space);
    EXPECT_FALSE(second->isPressed());
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(allNotices(), 0);
}

// The key is pressed on the first radio; checks gives the expected state of all three radios
// afterwards.
struct ArrowCase {
    Qt::Key key;
    bool secondDisabled;
    std::vector<bool> checks;
    int focused; // index of the radio that takes the focus
};

// Prints the key's name, such as Down, with a suffix for the case with a disabled second radio.
void PrintTo(const ArrowCase& testCase, std::ostream* os) {
    *os << QKeySequence(testCase.key).toString().toStdString()
        << (testCase.secondDisabled ? " past a disabled radio" : "");
}

// Reuses the three-radio fixture, so each arrow case starts with the first radio checked.
class RadioArrows : public RadioGroup, public testing::WithParamInterface<ArrowCase> {};

// From the first radio, Right and Down go to the next radio, and Left and Up wrap round to the
// last; the check and focus move together, and no clicked is sent.
TEST_P(RadioArrows, MoveTheCheckAndFocusWithoutNotifying) {
    const ArrowCase& c = GetParam();
    second->setEnabled(!c.secondDisabled);
    // Focus starts on the first radio, so focusWidget shows where the arrow sent it.
    first->setFocus();
    QTest::keyClick(first, c.key);
    EXPECT_EQ(checks(), c.checks);
    const std::vector<MacRadioButton*> radios = {first, second, third};
    EXPECT_EQ(parent.focusWidget(), radios[static_cast<size_t>(c.focused)]);
    EXPECT_EQ(allNotices(), 0);
}

INSTANTIATE_TEST_SUITE_P(MacRadioButton, RadioArrows,
                         testing::Values(ArrowCase{Qt::Key_Right, false, {false, true, false}, 1},
                                         ArrowCase{Qt::Key_Down, false, {false, true, false}, 1},
                                         ArrowCase{Qt::Key_Left, false, {false, false, true}, 2},
                                         ArrowCase{Qt::Key_Up, false, {false, false, true}, 2},
                                         ArrowCase{Qt::Key_Down, true, {false, false, true}, 2}),
                         CaseName());

// With no other radio in its group, an arrow key has nowhere to move the check, so the radio stays
// checked.
TEST(MacRadioButton, ArrowOnALoneRadioKeepsItsCheck) {
    QWidget parent;
    MacRadioButton radio("Only", &parent);
    radio.setCheck(true);
    QTest::keyClick(&radio, Qt::Key_Down);
    EXPECT_TRUE(radio.check());
}

// Pixels of the 12x12 circle of a radio 12 pixels high: the bevel turns by
// half a circle when checked or pressed, and a pressed radio is darker.
struct CirclePixel {
    QPoint at;
    // A colour taken from the theme's colours, so one pixel list serves both themes.
    std::function<QColor(const ThemeColors&)> color;
};

struct CircleCase {
    const char* name;
    bool checked;
    bool pressed;
    bool enabled;
    std::vector<CirclePixel> pixels;
};

void PrintTo(const CircleCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class RadioCircles : public testing::TestWithParam<CircleCase> {};

TEST_P(RadioCircles, PaintTheirBevelAndDot) {
    const CircleCase& c = GetParam();
    // Every case is painted and compared once under Silver and once under Green.
    for (const int themeId : {ThemePalette::Silver, ThemePalette::Green}) {
        MacRadioButton radio;
        radio.resize(40, 12);
        Theme::set(radio, themeId);
        radio.setCheck(c.checked);
        radio.setEnabled(c.enabled);
        // The pressed look is reached through a Space press that is never released, which sets it
        // without checking the radio.
        if (c.pressed)
            QTest::keyPress(&radio, Qt::Key_Space);
        const QImage image = radio.grab().toImage();
        const ThemeColors colors = ThemePalette::colors(themeId);
        for (const CirclePixel& p : c.pixels) {
            EXPECT_EQ(image.pixelColor(p.at), p.color(colors))
                << c.name << " theme " << themeId << " at (" << p.at.x() << ", " << p.at.y() << ")";
        }
    }
}

namespace {

// Lowers each channel by 40, so a face of (200, 200, 200) gives (160, 160, 160), the colour
// expected for a pressed radio.
QColor darker(const QColor& color) {
    return QColor(color.red() - 40, color.green() - 40, color.blue() - 40);
}

const auto Face = [](const ThemeColors& c) { return c.face; };
const auto Frame = [](const ThemeColors& c) { return c.frame; };
const auto Shadow = [](const ThemeColors& c) { return c.shadow; };
const auto Highlight = [](const ThemeColors& c) { return c.highlight; };

} // namespace

INSTANTIATE_TEST_SUITE_P(
    MacRadioButton, RadioCircles,
    testing::Values(
        CircleCase{"Unchecked",
                   false,
                   false,
                   true,
                   {{{2, 2}, Face}, {{5, 10}, Shadow}, {{3, 4}, Highlight}, {{5, 0}, Frame}}},
        CircleCase{"Checked",
                   true,
                   false,
                   true,
                   {{{9, 9}, Face}, {{6, 1}, Shadow}, {{9, 5}, Highlight}, {{5, 5}, Frame}}},
        CircleCase{"Pressed",
                   false,
                   true,
                   true,
                   {{{9, 9}, [](const ThemeColors& c) { return darker(c.face); }},
                    {{6, 1}, [](const ThemeColors& c) { return darker(c.shadow); }},
                    {{5, 0}, Frame}}},
        CircleCase{"Disabled", true, false, false, {{{5, 5}, Shadow}, {{5, 0}, Frame}}}),
    CaseName());

} // namespace orendel
