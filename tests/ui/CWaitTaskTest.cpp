/*
 * Checks that CWaitTask runs a job on another thread while a wait window shows its progress,
 * reports whether the job finished, lets Escape cancel only a job marked cancellable, and holds
 * back input to the main window while the job runs. waitOnWorker polls from the job's thread, and
 * shownProgress reads the bar of any open wait window. MainWindow gives a focused button, and
 * `during` queues an action that runs inside the event loop Run keeps turning.
 */
#include "ui/CWaitTask.h"
#include "ui/CProgressBar.h"
#include "ui/CWaitDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Waits on the worker thread until `done` holds, for at most 10 seconds.
template <typename Condition> void waitOnWorker(Condition done) {
    // Polls every millisecond; the 10-second limit makes a condition that never holds fail the
    // test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
}

// Returns -1 when no wait window is open among the top-level widgets, which the tests use to see
// that it closed.
int shownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<CWaitDlg*>(widget))
            return dialog->findChild<CProgressBar*>()->GetPos();
    }
    return -1;
}

// A main window with a button, focused, and a task for it.
struct MainWindow {
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Save"), &window);
    CWaitTask task{&window, QStringLiteral("Searching in your diary..."), 100, 5};

    MainWindow() {
        window.show();
        QApplication::setActiveWindow(&window);
        button->setFocus();
    }
    // Runs `action` on the user-interface thread once the task's loop runs.
    void during(const std::function<void()>& action) { QTimer::singleShot(0, &window, action); }
};

} // namespace

// The watcher timer runs on the user-interface thread during Run and sets `seen` once the bar
// shows 40. The job waits for `seen`, so it cannot finish before the window has shown its
// progress. `seen` is atomic because one thread writes it and the other reads it.
TEST(CWaitTask, RunsTheJobOnAWorkerWhileTheWindowShowsItsProgress) {
    MainWindow main;
    std::atomic<bool> seen{false};
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] { seen = seen || shownProgress() == 40; });
    watcher.start(1);

    std::thread::id jobThread;
    const bool finished = main.task.Run([&](const std::atomic<bool>&) {
        jobThread = std::this_thread::get_id();
        SetWaitProgress(40);
        waitOnWorker([&] { return seen.load(); });
    });
    EXPECT_TRUE(finished);
    EXPECT_NE(jobThread, std::this_thread::get_id());
    EXPECT_TRUE(seen) << "the window showed the job's progress while it ran";
    EXPECT_EQ(shownProgress(), -1) << "the window is closed after the job";
}

// The click and Escape are queued so they arrive while Run is under way. The job returns only once
// it sees the cancel flag, so Run returns false, and a click count of 0 shows the click never
// reached the button.
TEST(CWaitTask, EscapeCancelsACancellableJobAndInputIsHeldBack) {
    MainWindow main;
    main.task.SetCancellable(true);
    int clicks = 0;
    QObject::connect(main.button, &QPushButton::clicked, [&] { ++clicks; });
    main.during([&] {
        QTest::mouseClick(main.button, Qt::LeftButton);
        QTest::keyClick(main.button, Qt::Key_Escape);
    });
    const bool finished = main.task.Run(
        [](const std::atomic<bool>& cancelled) { waitOnWorker([&] { return cancelled.load(); }); });
    EXPECT_FALSE(finished);
    EXPECT_EQ(clicks, 0);
}

// `escaped` is set only after the key press has been handled, so when the job reads the cancel
// flag, Escape has already had its chance to set it.
TEST(CWaitTask, EscapeDoesNotCancelOtherJobs) {
    MainWindow main;
    std::atomic<bool> escaped{false};
    main.during([&] {
        QTest::keyClick(main.button, Qt::Key_Escape);
        escaped = true;
    });
    bool sawCancel = false;
    const bool finished = main.task.Run([&](const std::atomic<bool>& cancelled) {
        waitOnWorker([&] { return escaped.load(); });
        sawCancel = cancelled;
    });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(sawCancel);
}
