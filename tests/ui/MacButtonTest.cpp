// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MacButton.h"
#include "ui/Theme.h"

#include "CaseName.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orendel {

namespace {

// The exact colour expected for the hot ring; it is not a ThemeColors member.
const QColor Orange(250, 200, 100);

struct MacButtonInput : testing::Test {
    MacButton button{"Go"};
    // The spy counts QAbstractButton::clicked, so each test sees the cumulative number of clicks.
    QSignalSpy clicks{&button, &QAbstractButton::clicked};

    // At 65×22, (10,10) lies on the button and (100,10) lies off it.
    MacButtonInput() { button.resize(65, 22); }

    // With no position given, QTest clicks at the widget's centre.
    void click(QPoint pos = {}) { QTest::mouseClick(&button, Qt::LeftButton, {}, pos); }
    void moveTo(QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
        // The move event is built by hand so that the held buttons can be set; its own button is
        // NoButton, as a move changes no button.
        QMouseEvent move(QEvent::MouseMove, pos, button.mapToGlobal(pos), Qt::NoButton, held, {});
        QCoreApplication::sendEvent(&button, &move);
    }
    void leave() {
        // The Leave event is sent directly, in place of the pointer moving off the button.
        QEvent leaveEvent(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leaveEvent);
    }
};

QImage render(QWidget& widget) {
    // grab renders the widget to a pixmap, so the tests read its pixels without showing it.
    return widget.grab().toImage();
}

} // namespace

struct ModeCase {
    const char* name;
    MacButton::Mode mode;
    // States and cumulative click counts after each click, read at the same index, so clicksSeen
    // must be at least as long as statesAfterClicks.
    std::vector<MacButton::State> statesAfterClicks;
    std::vector<int> clicksSeen;
};

// gtest prints the case by its name rather than its bytes.
void PrintTo(const ModeCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class MacButtonModes : public MacButtonInput, public testing::WithParamInterface<ModeCase> {};

TEST_P(MacButtonModes, ClicksMoveTheStateAndNotify) {
    const ModeCase& c = GetParam();
    button.setMode(c.mode);
    for (size_t i = 0; i < c.statesAfterClicks.size(); ++i) {
        click();
        EXPECT_EQ(button.state(), c.statesAfterClicks[i]) << "after click " << i + 1;
        EXPECT_EQ(clicks.count(), c.clicksSeen[i]) << "after click " << i + 1;
    }
}

// Toggle flips on each click and counts every one. Latch goes Down on the first click, and later
// clicks neither change it nor count.
INSTANTIATE_TEST_SUITE_P(
    MacButton, MacButtonModes,
    testing::Values(
        ModeCase{"Push",
                 MacButton::Mode::Push,
                 {MacButton::State::Normal, MacButton::State::Normal},
                 {1, 2}},
        ModeCase{"Toggle",
                 MacButton::Mode::Toggle,
                 {MacButton::State::Down, MacButton::State::Normal, MacButton::State::Down},
                 {1, 2, 3}},
        ModeCase{"Latch",
                 MacButton::Mode::Latch,
                 {MacButton::State::Down, MacButton::State::Down, MacButton::State::Down},
                 {1, 1, 1}}),
    CaseName());

TEST_F(MacButtonInput, LatchedButtonComesUpOnlyThroughSetState) {
    button.setMode(MacButton::Mode::Latch);
    click();
    click();
    ASSERT_EQ(clicks.count(), 1);
    // Only setState brings a latched button up. The next click then latches it again and counts as
    // a second click.
    button.setState(MacButton::State::Normal, true);
    EXPECT_EQ(button.state(), MacButton::State::Normal);
    click();
    EXPECT_EQ(button.state(), MacButton::State::Down);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(MacButtonInput, DoubleClickCountsAsASecondPress) {
    button.setMode(MacButton::Mode::Toggle);
    click();
    // The double-click event followed by a release completes a second press, so the toggle comes
    // back to Normal with two clicks counted.
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(button.state(), MacButton::State::Normal);
}

TEST_F(MacButtonInput, ReleaseAwayFromTheButtonClicksNothing) {
    QTest::mousePress(&button, Qt::LeftButton);
    // Releasing at (100,10), beyond the 65-pixel width, cancels the press: there is no click and
    // the button is not left down.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button.isDown());
}

TEST_F(MacButtonInput, PressDraggedOffADownToggleLeavesItDown) {
    button.setMode(MacButton::Mode::Toggle);
    click();
    ASSERT_EQ(button.state(), MacButton::State::Down);
    // A new press on a toggle that is already Down is cancelled once it is dragged off the button,
    // so the release neither flips the state nor clicks.
    QTest::mousePress(&button, Qt::LeftButton);
    moveTo(QPoint(100, 10), Qt::LeftButton);
    moveTo(QPoint(10, 10), Qt::LeftButton); // back over it: the press stays cancelled
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.state(), MacButton::State::Down);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(MacButtonInput, LeavingWhilePressedBringsTheRaisedFaceBack) {
    // No theme is set, so the button paints with the Silver colours.
    const ThemeColors colors = ThemePalette::colors(ThemePalette::Silver);
    QTest::mousePress(&button, Qt::LeftButton);
    // A pressed button shows faceShade at (5,10). Dragging off must repaint that pixel as the
    // raised face.
    ASSERT_EQ(render(button).pixelColor(5, 10), colors.faceShade);
    moveTo(QPoint(100, 10), Qt::LeftButton); // asks for a ring-only repaint
    EXPECT_EQ(render(button).pixelColor(5, 10), colors.face);
}

TEST_F(MacButtonInput, PointerOverTheButtonMakesItHot) {
    // The pointer over the button makes it Hot, and leaving makes it Normal again. A toggle that
    // is Down keeps Down through hover and leave.
    moveTo(QPoint(10, 10));
    EXPECT_EQ(button.state(), MacButton::State::Hot);
    leave();
    EXPECT_EQ(button.state(), MacButton::State::Normal);

    button.setMode(MacButton::Mode::Toggle);
    click();
    moveTo(QPoint(10, 10));
    leave();
    EXPECT_EQ(button.state(), MacButton::State::Down) << "a latched button stays down";
}

TEST_F(MacButtonInput, SetStateLatchesOnlyInToggleAndLatchModes) {
    button.setMode(MacButton::Mode::Toggle);
    // setState(Down, true) in Toggle mode keeps the button down through hover and leave. In Push
    // mode, the same call leaves the button Normal after hover and leave.
    button.setState(MacButton::State::Down, true);
    moveTo(QPoint(10, 10));
    leave();
    EXPECT_EQ(button.state(), MacButton::State::Down);

    button.setMode(MacButton::Mode::Push);
    button.setState(MacButton::State::Normal, true);
    button.setState(MacButton::State::Down, true);
    moveTo(QPoint(10, 10));
    leave();
    EXPECT_EQ(button.state(), MacButton::State::Normal);
}

// Pixels of a 40x22 button without text, where each colour is part of the look.
struct FacePixel {
    const char* what;
    QPoint at;
    QColor ThemeColors::*color; // nullptr: the hot ring's orange
};

struct FaceCase {
    const char* name;
    int themeId;
    bool down;
    bool hot;
    // Points to sample and the theme colour each must show.
    std::vector<FacePixel> pixels;
};

void PrintTo(const FaceCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class MacButtonFaces : public testing::TestWithParam<FaceCase> {};

TEST_P(MacButtonFaces, PaintsTheStrokesOfItsState) {
    const FaceCase& c = GetParam();
    MacButton button;
    button.resize(40, 22);
    // The theme is set before rendering, so the sampled colours come from that theme's palette.
    Theme::set(button, c.themeId);
    button.setMode(MacButton::Mode::Toggle);
    if (c.down)
        button.setState(MacButton::State::Down, true);
    else if (c.hot)
        button.setState(MacButton::State::Hot, true);
    const QImage image = render(button);
    const ThemeColors colors = ThemePalette::colors(c.themeId);
    for (const FacePixel& p : c.pixels) {
        // The member pointer picks the expected colour out of the theme's colours; a null pointer
        // means Orange.
        const QColor expected = p.color ? colors.*p.color : Orange;
        EXPECT_EQ(image.pixelColor(p.at), expected) << c.name << ": " << p.what;
    }
}

namespace {

// The eight pixels two steps from each corner along both sides, on a 40×22 button with x from 0 to
// 39 and y from 0 to 21. Raised and sunken faces both paint them in edgeShade.
std::vector<FacePixel> cornerPixels() {
    std::vector<FacePixel> pixels;
    for (const QPoint at : {QPoint(0, 2), QPoint(2, 0), QPoint(37, 0), QPoint(39, 2),
                            QPoint(39, 19), QPoint(37, 21), QPoint(2, 21), QPoint(0, 19)})
        pixels.push_back({"corner", at, &ThemeColors::edgeShade});
    return pixels;
}

// Both vectors are taken by value, so the list returned is a new one with more appended.
std::vector<FacePixel> with(std::vector<FacePixel> pixels, std::vector<FacePixel> more) {
    pixels.insert(pixels.end(), more.begin(), more.end());
    return pixels;
}

// Raised face: the cut corner (0,0) shows the face colour. The frame runs along the top, with
// highlight just inside it at the top and shade and shadow along the bottom and right.
const std::vector<FacePixel> RaisedPixels =
    with(cornerPixels(), {
                             {"cut corner", {0, 0}, &ThemeColors::face},
                             {"top border", {20, 0}, &ThemeColors::frame},
                             {"inside", {20, 10}, &ThemeColors::face},
                             {"highlight dot", {3, 3}, &ThemeColors::highlight},
                             {"highlight top", {20, 2}, &ThemeColors::highlight},
                             {"shade bottom", {20, 19}, &ThemeColors::faceShade},
                             {"shadow bottom", {20, 20}, &ThemeColors::shadow},
                             {"shadow right", {38, 10}, &ThemeColors::shadow},
                             {"ring", {1, 10}, &ThemeColors::shadow},
                         });

// Sunken face: shaded inside, shadow along the top and left, face along the bottom, and the orange
// ring at row 1 and column 1.
const std::vector<FacePixel> SunkenPixels =
    with(cornerPixels(), {
                             {"inside", {20, 10}, &ThemeColors::faceShade},
                             {"ring top", {20, 1}, nullptr},
                             {"shadow top", {20, 2}, &ThemeColors::shadow},
                             {"shadow left", {2, 10}, &ThemeColors::shadow},
                             {"face bottom", {20, 19}, &ThemeColors::face},
                             {"ring left", {1, 10}, nullptr},
                         });

} // namespace

INSTANTIATE_TEST_SUITE_P(
    MacButton, MacButtonFaces,
    testing::Values(FaceCase{"RaisedSilver", ThemePalette::Silver, false, false, RaisedPixels},
                    FaceCase{"RaisedGreen", ThemePalette::Green, false, false, RaisedPixels},
                    FaceCase{"SunkenSilver", ThemePalette::Silver, true, false, SunkenPixels},
                    FaceCase{"SunkenGreen", ThemePalette::Green, true, false, SunkenPixels},
                    FaceCase{
                        "HotSilver",
                        ThemePalette::Silver,
                        false,
                        true,
                        {{"ring", {1, 10}, nullptr}, {"inside", {20, 10}, &ThemeColors::face}}}),
    CaseName());

// At 25 pixels wide the corner (0,0) is cut and shows the face. At 24 it is square and shows the
// frame, and it stays square after the button is widened to 40.
TEST(MacButton, NarrowButtonHasSquareCornersFromThenOn) {
    MacButton button;
    const ThemeColors colors = ThemePalette::colors(ThemePalette::Silver);
    button.resize(25, 22);
    EXPECT_EQ(render(button).pixelColor(0, 0), colors.face) << "25 wide: rounded";
    button.resize(24, 22);
    EXPECT_EQ(render(button).pixelColor(0, 0), colors.frame) << "24 wide: square";
    button.resize(40, 22);
    EXPECT_EQ(render(button).pixelColor(0, 0), colors.frame) << "stays square";
}

// A 16×16 icon on a button 24 high starts 3 pixels in and (24 - 16) / 2 = 4 down, covering (3,4)
// to (18,19).
TEST(MacButton, IconSitsLeftAndVerticallyCentred) {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    MacButton button("Icon");
    button.resize(60, 24);
    button.setIcon(QIcon(red));
    const QImage image = render(button);
    EXPECT_EQ(image.pixelColor(3, 4), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(18, 19), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(19, 4), QColor(Qt::red));
}

TEST_F(MacButtonInput, SpaceClicksAsTheModeSays) {
    button.setMode(MacButton::Mode::Toggle);
    // Space acts like a mouse click: in Toggle mode, two presses go Down and back to Normal and
    // count two clicks.
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(button.state(), MacButton::State::Down);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(button.state(), MacButton::State::Normal);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(MacButton, FocusRectangleShowsOnlyWhenTabBroughtTheFocus) {
    QWidget window;
    MacButton first(QStringLiteral("First"), &window);
    MacButton second(QStringLiteral("Second"), &window);
    first.setGeometry(0, 0, 60, 22);
    second.setGeometry(0, 30, 60, 22);
    window.show();
    QApplication::setActiveWindow(&window);
    // A button without focus sets the reference image. Focus gained by mouse must not change it.
    const QImage unfocused = render(second);
    second.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(second.hasFocus());
    EXPECT_EQ(render(second), unfocused);
    first.setFocus(Qt::MouseFocusReason);
    second.setFocus(Qt::TabFocusReason);
    // Focus gained by Tab must draw the focus rectangle, and moving focus away removes it again.
    const QImage tabbed = render(second);
    EXPECT_NE(tabbed, unfocused);
    first.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(render(second), unfocused);
}

} // namespace orendel
