// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "alarms/widgets/AlarmPanel.h"
#include "alarms/widgets/AlarmWindow.h"
#include "app/MonthCalendar.h"
#include "app/TrayIcon.h"
#include "ui/ClockFace.h"
#include "ui/IconMenu.h"
#include "ui/MacButton.h"
#include "ui/MacCheckBox.h"
#include "ui/SkinLabel.h"
#include "ui/Theme.h"

#include "FakeAlarmPlayer.h"
#include "FakeClock.h"
#include "FakeShellOpener.h"
#include "TempDir.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace orendel {

using namespace Qt::StringLiterals;

namespace {

// The date every test selects; the alarms added belong to this shown day.
const QDate Shown{2027, 2, 10};

// Builds a time on date from text down to the millisecond, so ticks just before and just after a
// second can be set.
QDateTime at(const char* time, QDate date = Shown) {
    return QDateTime(date, QTime::fromString(QString::fromLatin1(time), u"HH:mm:ss.zzz"_s));
}

// The alarm windows open now, in the order they opened.
QList<AlarmWindow*> alarmWindows() {
    QList<AlarmWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<AlarmWindow*>(widget);
        if (window && window->isVisible())
            windows.append(window);
    }
    // Sorted by title, which for alarm windows ends with the alarm time, so the windows come in
    // time order.
    std::sort(windows.begin(), windows.end(),
              [](AlarmWindow* a, AlarmWindow* b) { return a->windowTitle() < b->windowTitle(); });
    return windows;
}

QStringList alarmTitles() {
    QStringList titles;
    for (AlarmWindow* window : alarmWindows())
        titles.append(window->windowTitle());
    return titles;
}

class MainWindowAlarmsTest : public testing::Test {
protected:
    // The window gets a temporary store, the password and a fake shell opener. It then takes its
    // time from the fake clock and its players from the factory, before the date is chosen and the
    // window is shown.
    MainWindowAlarmsTest()
        : window(std::make_unique<MainWindow>(dir.path() + u'/', "Secret-7", shell,
                                              QUrl(u"file:///help/ox.html"_s), true)) {
        window->setClock(clock.clock());
        // Each player the window asks for is a new fake sharing one record, so tests can inspect
        // every play.
        window->setAlarmPlayerFactory([this] { return std::make_unique<FakeAlarmPlayer>(player); });
        window->calendar()->setSelectedDate(Shown);
        window->show();
    }
    // Closes every alarm window still visible, so that none of them is found by the next test.
    ~MainWindowAlarmsTest() override {
        for (AlarmWindow* alarm : alarmWindows())
            alarm->close();
    }

    template <class Control> Control* panelControl(const char* name) {
        auto* found = window->alarmPanel()->findChild<Control*>(QString::fromLatin1(name));
        // A missing child is reported as a failure naming the object, and nullptr is returned.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Add Alarm at `time`: a new alarm is active, silent, and committed at once.
    void addAlarm(const char* time, const QString& note = QString()) {
        panelControl<QTimeEdit>("timePicker")
            ->setTime(QTime::fromString(QString::fromLatin1(time), u"HH:mm:ss"_s));
        QTest::mouseClick(panelControl<MacButton>("addAlarm"), Qt::LeftButton);
        panelControl<QPlainTextEdit>("alarmNote")->setPlainText(note);
    }
    void tickAt(const char* time, QDate date = Shown) {
        clock.set(at(time, date));
        window->checkAlarms();
    }
    // Returns the text of the first label inside the group box titled Clock, or an empty string if
    // there is no such box.
    QString clockText() const {
        for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
            if (group->title() == u"Clock"_s)
                return group->findChild<QLabel*>()->text();
        }
        return QString();
    }

    TempDir dir;
    FakeShellOpener shell;
    // Starts two seconds before the 07:30:00 alarms that most tests add.
    FakeClock clock{at("07:29:58.000")};
    std::shared_ptr<FakeAlarmPlayer::Record> player = std::make_shared<FakeAlarmPlayer::Record>();
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_F(MainWindowAlarmsTest, ActiveAlarmOpensItsWindowAtItsSecondOnly) {
    addAlarm("07:30:00", u"Dentist"_s);
    window->alarmPanel()->commitAlarmEdits();
    // One millisecond short of the alarm: the clock shows 07:29:59 and nothing opens.
    tickAt("07:29:59.999");
    EXPECT_EQ(clockText(), u"Feb 10, 2027 07:29:59"_s);
    EXPECT_TRUE(alarmWindows().isEmpty());
    tickAt("07:30:00.001");
    // Two ticks within the alarm's second still open just one window.
    tickAt("07:30:00.998");
    ASSERT_EQ(alarmTitles(), QStringList{u"Alarm active - 07:30:00"_s});
    EXPECT_EQ(alarmWindows()[0]->noteLabel()->text(), u"Dentist"_s);
    EXPECT_EQ(Theme::of(alarmWindows()[0]), Theme::of(window.get()));
    alarmWindows()[0]->close();
    // Once the window is closed, a tick in the next second does not reopen it.
    tickAt("07:30:01.000");
    EXPECT_TRUE(alarmWindows().isEmpty());
}

TEST_F(MainWindowAlarmsTest, OnlyTheCommittedValueCounts) {
    addAlarm("07:30:00");
    // Unchecked in the panel but not committed: the stored alarm is still active.
    panelControl<MacCheckBox>("alarmActive")->setCheck(false);
    tickAt("07:30:00.000");
    EXPECT_EQ(alarmTitles(), QStringList{u"Alarm active - 07:30:00"_s});
    alarmWindows()[0]->close();
    window->alarmPanel()->commitAlarmEdits();
    // After the commit, nothing opens at the same time a week later, so the alarm is now inactive.
    tickAt("07:30:00.000", Shown.addDays(7));
    EXPECT_TRUE(alarmWindows().isEmpty());
}

TEST_F(MainWindowAlarmsTest, TheShownDaysAlarmsFireWhateverTheDate) {
    addAlarm("07:30:00");
    // Selecting the next day shows a day without alarms, so nothing fires at 07:30.
    window->calendar()->setSelectedDate(Shown.addDays(1));
    tickAt("07:30:00.000");
    EXPECT_TRUE(alarmWindows().isEmpty()) << "the shown day has no alarm";
    window->calendar()->setSelectedDate(Shown);
    // Back on the shown day, the alarm fires even though the clock's date is three days earlier.
    tickAt("07:30:00.000", Shown.addDays(-3));
    EXPECT_EQ(alarmTitles(), QStringList{u"Alarm active - 07:30:00"_s});
}

// The real one-second timer keeps running while the main window hides in the
// tray and under an open alarm window: a second alarm opens on top.
TEST_F(MainWindowAlarmsTest, TimerRunsWhileHiddenAndUnderAnAlarmWindow) {
    addAlarm("07:30:00", u"first"_s);
    addAlarm("07:30:05", u"second"_s);
    window->alarmPanel()->commitAlarmEdits();
    window->runCommand(MainWindow::Command::HideWindow);
    ASSERT_FALSE(window->isVisible());
    clock.set(at("07:30:00.000"));
    // Waits up to 2.5 seconds for the window's own timer, not checkAlarms, to notice the new time.
    EXPECT_TRUE(QTest::qWaitFor([] { return alarmWindows().size() == 1; }, 2500));
    clock.set(at("07:30:05.000"));
    EXPECT_TRUE(QTest::qWaitFor([] { return alarmWindows().size() == 2; }, 2500));
    EXPECT_EQ(alarmTitles(),
              (QStringList{u"Alarm active - 07:30:00"_s, u"Alarm active - 07:30:05"_s}));
    EXPECT_EQ(clockText(), u"Feb 10, 2027 07:30:05"_s);
}

TEST_F(MainWindowAlarmsTest, PlayTriesTheAlarmBeingEdited) {
    addAlarm("07:30:00", u"Try me"_s);
    // Ticking Beep Only before Play makes the test notice report Beep Only as its media.
    QTest::mouseClick(panelControl<MacCheckBox>("beepOnly"), Qt::LeftButton);
    QTest::mouseClick(panelControl<MacButton>("playMedia"), Qt::LeftButton);
    ASSERT_EQ(alarmTitles(), QStringList{u"Alarm test - 07:30:00"_s});
    EXPECT_EQ(alarmWindows()[0]->notice().note, u"Try me"_s);
    EXPECT_EQ(alarmWindows()[0]->notice().media, u"Beep Only"_s);
    // Trying commits nothing.
    EXPECT_EQ(window->alarmPanel()->alarms().value(u"07:30:00"_s), u"<Alarm is active>\r\n"_s);
}

TEST_F(MainWindowAlarmsTest, ShowClockAndDoubleClickOpenTheClockWindow) {
    window->runCommand(MainWindow::Command::ShowClock);
    ASSERT_EQ(alarmTitles(), QStringList{u"Clock"_s});
    // The clock window shows the fake clock's current time in long form.
    EXPECT_EQ(alarmWindows()[0]->noteLabel()->text(), u"Wednesday, February 10, 2027 07:29:58"_s);
    alarmWindows()[0]->close();

    // Double-clicking the clock face opens the same window again.
    QTest::mouseDClick(window->findChild<ClockFace*>(), Qt::LeftButton);
    EXPECT_EQ(alarmTitles(), QStringList{u"Clock"_s});
    alarmWindows()[0]->close();

    const QList<QAction*> items = window->trayMenu()->actions();
    const auto showClock = std::find_if(
        items.begin(), items.end(), [](QAction* item) { return item->text() == u"Show Clock"_s; });
    ASSERT_NE(showClock, items.end());
    // The tray menu's Show Clock item is enabled, and triggering it opens the clock window too.
    EXPECT_TRUE((*showClock)->isEnabled());
    (*showClock)->trigger();
    EXPECT_EQ(alarmTitles(), QStringList{u"Clock"_s});
}

} // namespace orendel
