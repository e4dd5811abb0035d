// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WaitTask.h"
#include "ui/ProgressBar.h"
#include "ui/WaitDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace orendel {

namespace {

using namespace std::chrono_literals;

// Waits on the worker thread until `done` holds, for at most 10 seconds.
template <typename Condition> void waitOnWorker(Condition done) {
    // The deadline bounds the 1 ms polling, so a condition that never comes true still returns
    // after 10 seconds and the test fails on its expectations instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
}

// Reads the position of the progress bar in the first visible WaitDialog among the top-level
// widgets, or -1 when none is visible; the tests use -1 to mean that no wait window is shown.
int shownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<WaitDialog*>(widget);
        // A dialog that still exists but is hidden counts as not shown, which is what the check
        // after the job relies on.
        if (dialog && dialog->isVisible())
            return dialog->findChild<ProgressBar*>()->position();
    }
    return -1;
}

// A main window with a button, focused, and a task for it.
struct OwnerWindow {
    QWidget window;
    // Parented to the window, so the window deletes it; it is the focused target that must get no
    // input while a job runs.
    QPushButton* button = new QPushButton(QStringLiteral("Save"), &window);
    // Members are built in declaration order, so the window exists before the task that is given
    // it, and it is destroyed after the task.
    WaitTask task{window, QStringLiteral("Searching in your diary..."), 100};

    OwnerWindow() {
        window.show();
        QApplication::setActiveWindow(&window);
        button->setFocus();
    }
    // Runs `action` on the user-interface thread once the task's loop runs.
    void during(const std::function<void()>& action) { QTimer::singleShot(0, &window, action); }
};

} // namespace

TEST(WaitTask, RunsTheJobOnAWorkerWhileTheWindowShowsItsProgress) {
    OwnerWindow main;
    std::atomic<bool> seen{false};
    QTimer watcher;
    // This runs on the interface thread every 1 ms while the job runs; `seen` stays true once set,
    // so a later check that finds no dialog cannot clear it.
    QObject::connect(&watcher, &QTimer::timeout, [&] { seen = seen || shownProgress() == 40; });
    watcher.start(1);

    std::thread::id jobThread;
    // The job reports 40 and then waits until the interface thread has seen the dialog show 40, so
    // passing proves the window followed the job's progress while it ran.
    const bool finished = main.task.run([&](const std::atomic<bool>&) {
        jobThread = std::this_thread::get_id();
        setWaitProgress(40);
        waitOnWorker([&] { return seen.load(); });
    });
    EXPECT_TRUE(finished);
    EXPECT_NE(jobThread, std::this_thread::get_id());
    EXPECT_TRUE(seen) << "the window showed the job's progress while it ran";
    EXPECT_EQ(shownProgress(), -1) << "the window is closed after the job";
}

// First the user clicks in the owner and uses another window; once the job
// has seen that, they try to close the owner and press Escape in it.
TEST(WaitTask, EscapeCancelsACancellableJobAndTheOwnerTakesNoInput) {
    OwnerWindow main;
    main.task.setCancellable(true);
    QPushButton otherWindow(QStringLiteral("Stop alarm"));
    otherWindow.show();
    std::atomic<int> clicks{0};
    std::atomic<int> otherClicks{0};
    QObject::connect(main.button, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(&otherWindow, &QPushButton::clicked, [&] { ++otherClicks; });
    // These are queued for after `run` starts, so they reach the windows while the job waits: the
    // click on the owner's button must be swallowed, and Escape and the click in the other window
    // must reach that window only.
    main.during([&] {
        QTest::mouseClick(main.button, Qt::LeftButton);
        QTest::keyClick(&otherWindow, Qt::Key_Escape);
        QTest::mouseClick(&otherWindow, Qt::LeftButton);
    });
    std::atomic<bool> firstPartSeen{false};
    bool stillOpen = false;
    QTimer secondPart;
    // This waits until the job has flagged that the first part was delivered; only then does it
    // close the owner through its QWindow, note whether it stayed visible and press Escape in it.
    QObject::connect(&secondPart, &QTimer::timeout, [&] {
        if (!firstPartSeen)
            return;
        secondPart.stop();
        main.window.windowHandle()->close();
        stillOpen = main.window.isVisible();
        QTest::keyClick(main.button, Qt::Key_Escape);
    });
    secondPart.start(1);

    // It starts as true so that, if the job never records the flag, the check on it fails.
    bool cancelledEarly = true;
    // The job first waits for the other window's click, proving the first part was delivered, and
    // records the flag at that point; it then waits until Escape in the owner sets the flag.
    const bool finished = main.task.run([&](const std::atomic<bool>& cancelled) {
        waitOnWorker([&] { return otherClicks > 0; });
        cancelledEarly = cancelled;
        firstPartSeen = true;
        waitOnWorker([&] { return cancelled.load(); });
    });
    // When the job was cancelled, `run` returns false.
    EXPECT_FALSE(finished);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 1) << "other windows keep their input";
    EXPECT_FALSE(cancelledEarly) << "Escape in another window does not cancel";
    EXPECT_TRUE(stillOpen);
}

TEST(WaitTask, EscapeDoesNotCancelOtherJobs) {
    OwnerWindow main;
    std::atomic<bool> escaped{false};
    main.during([&] {
        // The task was never made cancellable, so this Escape must leave the flag the job reads
        // unset.
        QTest::keyClick(main.button, Qt::Key_Escape);
        escaped = true;
    });
    bool sawCancel = false;
    const bool finished = main.task.run([&](const std::atomic<bool>& cancelled) {
        waitOnWorker([&] { return escaped.load(); });
        sawCancel = cancelled;
    });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(sawCancel);
}

// With a delay, a job that ends sooner never shows the window; one that
// runs longer shows it once the delay has passed.
TEST(WaitTask, TheWindowWaitsForTheDelay) {
    struct Case {
        const char* name;
        int delay;
        bool jobWaitsForWindow;
    };
    // The quick job returns at once, well inside its 5000 ms delay, so the window must never
    // appear; the long job waits up to 10 s for the window, which must appear after its 50 ms
    // delay.
    const Case cases[] = {{"quick job", 5000, false}, {"long job", 50, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerWindow main;
        main.task.setShowDelay(c.delay);
        std::atomic<bool> seen{false};
        QTimer watcher;
        // Any visible wait dialog counts here, whatever its progress.
        QObject::connect(&watcher, &QTimer::timeout, [&] { seen = seen || shownProgress() >= 0; });
        watcher.start(1);
        main.task.run([&](const std::atomic<bool>&) {
            if (c.jobWaitsForWindow)
                waitOnWorker([&] { return seen.load(); });
        });
        EXPECT_EQ(seen, c.jobWaitsForWindow);
    }
}

} // namespace orendel
