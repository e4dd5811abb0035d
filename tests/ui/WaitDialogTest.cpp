// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WaitDialog.h"
#include "ui/MacButton.h"
#include "ui/ProgressBar.h"
#include "ui/SkinLabel.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace orendel {

namespace {

// Returns the first top-level WaitDialog, or null when none is open.
WaitDialog* waitWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<WaitDialog*>(widget))
            return dialog;
    }
    return nullptr;
}

// Opens the wait window for `maximum` steps and closes it at the end of the test.
struct WaitWindow {
    // A QPointer turns null when the dialog is destroyed. That lets the tests see whether
    // stopWaitWindow or a second start destroyed it.
    QPointer<WaitDialog> dialog;

    // The dialog is found by scanning the top-level widgets right after starting it.
    explicit WaitWindow(int maximum, QWidget* owner = nullptr) {
        startWaitWindow(owner, QStringLiteral("Searching in your diary..."), maximum);
        dialog = waitWindow();
    }
    // Stops the wait window when the test ends. This also runs when the test already stopped it,
    // or when a later WaitWindow replaced it.
    ~WaitWindow() { stopWaitWindow(); }
    // Dereferences dialog, so it can only be called while the dialog is alive.
    ProgressBar* bar() const { return dialog->findChild<ProgressBar*>(); }
};

} // namespace

TEST(WaitDialog, ShowsTheMessageAndTheBarInASmallCentredWindow) {
    QWidget owner;
    Theme::set(owner, ThemePalette::Green);
    WaitWindow wait(10, &owner);
    ASSERT_TRUE(wait.dialog);
    EXPECT_TRUE(wait.dialog->isVisible());
    // The window is 300x130 and centred on the screen's available area to within 1 pixel
    // (Manhattan distance), which allows for rounding.
    EXPECT_EQ(wait.dialog->size(), QSize(300, 130));
    EXPECT_EQ(wait.dialog->windowTitle(), QStringLiteral("Please Wait..."));
    EXPECT_EQ(Theme::of(wait.dialog), ThemePalette::Green);
    const QPoint screenCentre = wait.dialog->screen()->availableGeometry().center();
    EXPECT_LE((wait.dialog->geometry().center() - screenCentre).manhattanLength(), 1);

    const QWidget* client = wait.dialog->clientArea();
    bool messageShown = false;
    for (const SkinLabel* label : client->findChildren<SkinLabel*>()) {
        if (label->text() == QStringLiteral("Searching in your diary...")) {
            messageShown = true;
            // The message label sits at (30, 50) and is 240x17. The bar below it is at (30, 85)
            // and 240x15, and is a direct child of the client area.
            EXPECT_EQ(label->geometry(), QRect(30, 50, 240, 17));
        }
    }
    EXPECT_TRUE(messageShown);
    ASSERT_NE(wait.bar(), nullptr);
    EXPECT_EQ(wait.bar()->geometry(), QRect(30, 85, 240, 15));
    EXPECT_EQ(wait.bar()->parentWidget(), client);

    // The bar: border on, colour 0,150,255, empty at first.
    ASSERT_TRUE(wait.bar()->setPosition(5));
    const QImage bar = wait.bar()->grab().toImage();
    // Pixel (0, 0) is the border colour (64, 64, 64). At position 5 of 10, column 60 falls inside
    // the filled part, so it must show (0, 150, 255).
    EXPECT_EQ(bar.pixelColor(0, 0), QColor(64, 64, 64));
    EXPECT_EQ(bar.pixelColor(60, 7), QColor(0, 150, 255));
}

// No MacButton is visible after events are processed, and no widget holds the focus. The window
// flags and the show attribute are checked instead of real activation.
TEST(WaitDialog, CannotBeClosedAndDoesNotTakeTheFocus) {
    WaitWindow wait(10);
    QApplication::processEvents();
    for (const MacButton* button : wait.dialog->findChildren<MacButton*>())
        EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(wait.dialog->focusWidget(), nullptr) << "no control takes the keyboard";
    // The window system keeps the window on top and does not activate it.
    // (The offscreen platform used by the tests activates every window it shows.)
    const Qt::WindowFlags flags = wait.dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(wait.dialog->testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(WaitDialog, ShowsProgressSetOnAnotherThread) {
    WaitWindow wait(10);
    // Progress is set from a worker thread. qWaitFor keeps processing events on the test thread
    // until the bar reports 4.
    std::thread worker([] { setWaitProgress(4); });
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wait.bar()->position() == 4; }));
    EXPECT_TRUE(wait.dialog->isVisible());
}

TEST(WaitDialog, ReachingTheMaximumEndsTheDialogAndStopDestroysIt) {
    WaitWindow wait(10);
    // Reaching the maximum only hides the window. The object lives on until stopWaitWindow
    // destroys it, after which no WaitDialog is left at top level.
    setWaitProgress(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wait.dialog->isVisible(); }));
    EXPECT_TRUE(wait.dialog) << "the window lives on until it is stopped";

    stopWaitWindow();
    EXPECT_FALSE(wait.dialog);
    EXPECT_EQ(waitWindow(), nullptr);
}

// A second start destroys the first window, which nulls the first QPointer. Only the second window
// remains among the top-level widgets.
TEST(WaitDialog, StartingAgainReplacesTheOpenWindow) {
    WaitWindow first(10);
    WaitWindow second(20);
    EXPECT_FALSE(first.dialog);
    ASSERT_TRUE(second.dialog);
    EXPECT_EQ(waitWindow(), second.dialog);
}

} // namespace orendel
