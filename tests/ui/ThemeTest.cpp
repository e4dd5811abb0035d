// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Theme.h"
#include "ui/MacButton.h"
#include "ui/MacCheckBox.h"
#include "ui/SkinnedDialog.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Read once at static initialisation. These are the expected face colours for the tests below.
const QColor SilverFace = ThemePalette::colors(ThemePalette::Silver).face;
const QColor GreenFace = ThemePalette::colors(ThemePalette::Green).face;

// Counts the events that may change its theme, and its paints.
class Probe : public QWidget {
public:
    using QWidget::QWidget;
    // Counts only the events Theme::affects accepts.
    int themeEvents = 0;
    int paints = 0;

protected:
    bool event(QEvent* event) override {
        if (Theme::affects(event))
            ++themeEvents;
        // Passes every event on to QWidget::event, so counting does not change how events are
        // handled.
        return QWidget::event(event);
    }
    // Counts each paint and draws nothing.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A pixel of a raised button's face, clear of its bevel and its text.
QColor buttonFace(MacButton& button) {
    // Grabs the button and reads pixel (5, 5).
    return button.grab().toImage().pixelColor(5, 5);
}

} // namespace

// Both a child of an unthemed window and a null widget fall back to Silver, and so do the colours
// looked up for null.
TEST(Theme, IsSilverWithoutAThemedOwner) {
    QWidget window;
    const QWidget child(&window);
    EXPECT_EQ(Theme::of(&child), ThemePalette::Silver);
    EXPECT_EQ(Theme::of(nullptr), ThemePalette::Silver);
    EXPECT_EQ(Theme::colorsOf(nullptr).face, SilverFace);
}

// A theme set on the window reaches a button two levels down. It also reaches a SkinnedDialog
// owned by the window, both its background at (100, 100) and a button in its client area.
TEST(Theme, ReachesTheControlsOfTheWindowAndTheDialogsItOpens) {
    QWidget window;
    Theme::set(window, ThemePalette::Green);
    auto* button = new MacButton(QStringLiteral("&OK"), new QWidget(&window));
    button->resize(40, 22);
    EXPECT_EQ(Theme::of(button), ThemePalette::Green);
    EXPECT_EQ(buttonFace(*button), GreenFace);

    SkinnedDialog dialog(&window);
    auto* dialogButton = new MacButton(QStringLiteral("&OK"), dialog.clientArea());
    dialogButton->resize(40, 22);
    dialog.show();
    EXPECT_EQ(dialog.grab().toImage().pixelColor(100, 100), GreenFace);
    EXPECT_EQ(buttonFace(*dialogButton), GreenFace);
}

// The dialog's own Silver outlasts the owner's later switch to theme 6. Theme::clear makes the
// dialog follow the owner again, palette included.
TEST(Theme, AWindowWithAThemeOfItsOwnKeepsItUntilCleared) {
    QWidget owner;
    Theme::set(owner, ThemePalette::Green);
    SkinnedDialog dialog(&owner);
    Theme::set(dialog, ThemePalette::Silver);
    Theme::set(owner, 6);
    EXPECT_EQ(Theme::of(dialog.clientArea()), ThemePalette::Silver);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), SilverFace);

    Theme::clear(dialog);
    EXPECT_EQ(Theme::of(dialog.clientArea()), 6);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), ThemePalette::colors(6).face);
}

TEST(Theme, AChangeRepaintsTheControlsInTheNewColours) {
    QWidget window;
    window.resize(200, 100);
    auto* button = new MacButton(QStringLiteral("&OK"), &window);
    button->setGeometry(10, 10, 40, 22);
    auto* box = new MacCheckBox(QStringLiteral("Active"), &window);
    box->setGeometry(10, 40, 80, 20);
    auto* probe = new Probe(&window);
    probe->setGeometry(100, 10, 20, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(buttonFace(*button), SilverFace); // the button keeps this face for reuse
    QApplication::processEvents();
    // Reset after the first exposure and its pending events, so only the paints caused by the
    // theme change are counted.
    probe->paints = 0;

    Theme::set(window, ThemePalette::Green);
    // One theme change sends exactly one theme event to the probe. The repaint only happens once
    // processEvents runs.
    EXPECT_EQ(probe->themeEvents, 1);
    QApplication::processEvents();
    EXPECT_GT(probe->paints, 0);
    EXPECT_EQ(buttonFace(*button), GreenFace);
    // Above the check box's mark, where it erases with Face.
    EXPECT_EQ(box->grab().toImage().pixelColor(5, 1), GreenFace);
}

// Moving the probe from an unthemed window into a green one must send exactly one theme event.
// Resetting the counter first ignores any events from construction.
TEST(Theme, AWidgetHearsOfAMoveIntoAnotherWindow) {
    QWidget silver;
    QWidget green;
    Theme::set(green, ThemePalette::Green);
    auto* probe = new Probe(&silver);
    probe->themeEvents = 0;
    probe->setParent(&green);
    EXPECT_EQ(probe->themeEvents, 1);
    EXPECT_EQ(Theme::of(probe), ThemePalette::Green);
}

} // namespace orendel
