// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MacCheckBox.h"
#include "ui/Theme.h"

#include "CaseName.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orendel {

namespace {

// Each test gets a fresh check box, unchecked until clicked, with a spy counting clicked signals
// from zero.
struct CheckBoxInput : testing::Test {
    MacCheckBox box{"Remind me"};
    QSignalSpy notices{&box, &MacCheckBox::clicked};

    // QTest clicks the widget's centre by default, here (60, 9), so the fixed size puts that point
    // inside the box; the x of 300 used below then lies past the right edge of 120.
    CheckBoxInput() { box.resize(120, 18); }
};

} // namespace

// Each mouse click flips the check, and each one sends clicked, so two clicks return to unchecked
// with two notices.
TEST_F(CheckBoxInput, ClickFlipsTheCheckAndNotifies) {
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_TRUE(box.check());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.check());
    EXPECT_EQ(notices.count(), 2);
}

// Space only shows the pressed look while held, and the check flips on release; keyboard toggling
// never sends clicked.
TEST_F(CheckBoxInput, SpaceBarFlipsTheCheckWithoutNotifying) {
    QTest::keyPress(&box, Qt::Key_Space);
    EXPECT_TRUE(box.isPressed());
    EXPECT_FALSE(box.check());
    QTest::keyRelease(&box, Qt::Key_Space);
    EXPECT_FALSE(box.isPressed());
    EXPECT_TRUE(box.check());
    EXPECT_EQ(notices.count(), 0);
}

// A press ended by a release outside the box clears the pressed look and still sends clicked, but
// the check is not flipped.
TEST_F(CheckBoxInput, ReleaseOutsideNotifiesWithoutChangingTheCheck) {
    QTest::mousePress(&box, Qt::LeftButton);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(300, 9));
    EXPECT_FALSE(box.check());
    EXPECT_FALSE(box.isPressed());
    EXPECT_EQ(notices.count(), 1);
}

// Unlike the previous test, a move event arrives while the button is held, and it drops the
// pressed state at once, so the release that follows neither flips nor notifies.
TEST_F(CheckBoxInput, DraggingOffTheBoxCancelsTheClick) {
    QTest::mousePress(&box, Qt::LeftButton);
    QTest::mouseMove(&box, QPoint(300, 9));
    EXPECT_FALSE(box.isPressed());
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(300, 9));
    EXPECT_FALSE(box.check());
    EXPECT_EQ(notices.count(), 0);
}

// The double click after a plain click is expected to act as a second press, so with the explicit
// release it flips the check back to false and gives a second notice.
TEST_F(CheckBoxInput, DoubleClickCountsAsASecondPress) {
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::mouseDClick(&box, Qt::LeftButton);
    QTest::mouseRelease(&box, Qt::LeftButton);
    EXPECT_FALSE(box.check());
    EXPECT_EQ(notices.count(), 2);
}

// The box and its overhanging tick, 14x12 pixels at the top left of a check
// box 12 pixels high: F frame, H highlight, S shadow, s face shade, . face.
struct MarkCase {
    // Shown in failure messages through PrintTo and used as the test name.
    const char* name;
    int themeId;
    bool checked;
    bool pressed;
    bool enabled;
    // Twelve strings of at least fourteen codes each, read top to bottom; a code other than F, H,
    // S or s is taken as the face colour.
    std::vector<std::string> rows;
};

void PrintTo(const MarkCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class CheckBoxMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(CheckBoxMarks, PaintsBoxBevelAndTick) {
    const MarkCase& c = GetParam();
    MacCheckBox box;
    box.resize(40, 12);
    Theme::set(box, c.themeId);
    box.setCheck(c.checked);
    box.setEnabled(c.enabled);
    // A Space press that is never released leaves the box in its pressed look without changing the
    // check, as the input tests show.
    if (c.pressed)
        QTest::keyPress(&box, Qt::Key_Space);
    const QImage image = box.grab().toImage();
    const ThemeColors colors = ThemePalette::colors(c.themeId);
    // The codes name colour roles rather than colours, so one row table serves every theme that is
    // compared against it.
    const auto colorOf = [&](char code) {
        switch (code) {
        case 'F':
            return colors.frame;
        case 'H':
            return colors.highlight;
        case 'S':
            return colors.shadow;
        case 's':
            return colors.faceShade;
        default:
            return colors.face;
        }
    };
    // The loops compare 12 by 14, that is 168, pixels, and report each mismatch with its position
    // and code.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 14; ++x) {
            const char code = c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            EXPECT_EQ(image.pixelColor(x, y), colorOf(code))
                << c.name << " at (" << x << ", " << y << ") expected " << code;
        }
    }
}

namespace {

// Shared by the Silver and Green cases, which differ only in the colours the same roles take.
const std::vector<std::string> CheckedRows = {
    "FFFFFFFFFFFF..", //
    "FHHHHHHHHH.FF.", //
    "FH........FFSs", //
    "FH.......FFFs.", //
    "FH......FFSF..", //
    "FHFF...FFSSF..", //
    "FH.FF.FFSssF..", //
    "FH.sFFFSs.sF..", //
    "FH..sFSs..sF..", //
    "FH...Ss...sF..", //
    "F.sssssssssF..", //
    "FFFFFFFFFFFF..", //
};

// The bevel is reversed: shade on the top and left, highlight on the bottom and right, and no tick
// is drawn.
const std::vector<std::string> PressedRows = {
    "FFFFFFFFFFFF..", //
    "Fsssssssss.F..", //
    "Fs........HF..", //
    "Fs........HF..", //
    "Fs........HF..", //
    "Fs........HF..", //
    "Fs........HF..", //
    "Fs........HF..", //
    "Fs........HF..", //
    "Fs........HF..", //
    "F.HHHHHHHHHF..", //
    "FFFFFFFFFFFF..", //
};

// Frame and tick are drawn in the shadow colour, and the tick's shade is dropped.
const std::vector<std::string> DisabledRows = {
    "SSSSSSSSSSSS..", //
    "SHHHHHHHHH.SS.", //
    "SH........SS..", //
    "SH.......SSS..", //
    "SH......SSsS..", //
    "SHSS...SS.sS..", //
    "SH.SS.SS..sS..", //
    "SH..SSS...sS..", //
    "SH...S....sS..", //
    "SH........sS..", //
    "S.sssssssssS..", //
    "SSSSSSSSSSSS..", //
};

} // namespace

// CaseName is passed as the name generator, so the test names come from the cases.
INSTANTIATE_TEST_SUITE_P(
    MacCheckBox, CheckBoxMarks,
    testing::Values(MarkCase{"CheckedSilver", ThemePalette::Silver, true, false, true, CheckedRows},
                    MarkCase{"CheckedGreen", ThemePalette::Green, true, false, true, CheckedRows},
                    MarkCase{"PressedGreen", ThemePalette::Green, false, true, true, PressedRows},
                    MarkCase{"DisabledSilver", ThemePalette::Silver, true, false, false,
                             DisabledRows}),
    CaseName());

// With the text on the left, the 12-pixel box fills x 48 to 59 of a width of 60, so x 47 and the
// text side show the face; an unthemed box is compared with Silver.
TEST(MacCheckBox, LeftTextPutsTheBoxAtTheRightEdge) {
    MacCheckBox box;
    box.resize(60, 12);
    box.setLeftText(true);
    const QImage image = box.grab().toImage();
    const ThemeColors colors = ThemePalette::colors(ThemePalette::Silver);
    EXPECT_EQ(image.pixelColor(48, 0), colors.frame);
    EXPECT_EQ(image.pixelColor(59, 11), colors.frame);
    EXPECT_EQ(image.pixelColor(47, 0), colors.face);
    EXPECT_EQ(image.pixelColor(0, 0), colors.face);
}

} // namespace orendel
