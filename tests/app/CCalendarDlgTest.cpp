/*
 * Drives the calendar dialog through its accessors over a temporary store, then checks results on
 * disk and on screen: diary files written under the test password, bold day marks, saved settings,
 * alarms committed on close and URLs handed to a recording shell. Pages are saved when the day
 * changes, on SaveAll, on a page switch and on a confirmed close. An emptied page deletes its
 * file, and a page wrapped with another password stays read-only and byte-for-byte unchanged.
 */
#include "app/CCalendarDlg.h"

#include "app/CConfigDlg.h"
#include "app/CMonthCalendar.h"
#include "app/CTrayIcon.h"
#include "alarms/widgets/CAlarmPanel.h"
#include "editor/widgets/CDiaryEditCtrl.h"
#include "platform/ShellOpener.h"
#include "records/ConfigFile.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "ui/CMacButton.h"
#include "ui/CSkinMessageBox.h"

#include "TempDir.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every dialog in these tests opens with this password, and day files are unwrapped with it.
const QByteArray Password = "Secret-7";

// Stands in for the desktop opener: it records each URL in call order and reports success without
// opening anything.
class RecordingShell : public ShellOpener {
public:
    bool open(const QUrl& url) override {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

class CalendarDlgTest : public testing::Test {
protected:
    CalendarDlgTest() : store(dir.path() + QLatin1Char('/')) {}

    // trayAvailable defaults to false, so hiding to the tray is exercised only where a test passes
    // true.
    std::unique_ptr<CCalendarDlg> open(bool trayAvailable = false) {
        auto window = std::make_unique<CCalendarDlg>(store, Password, shell,
                                                     QUrl(QStringLiteral("file:///help/ox.html")),
                                                     trayAvailable);
        return window;
    }

    // Path of the diary file for day under store; tests check whether it exists to learn whether
    // the dialog saved.
    QString diaryPath(QDate day) const {
        return DayFilePath(store, MakeDayKey(day.year(), day.month(), day.day()), DiaryExtension);
    }

    static void select(CCalendarDlg& window, QDate day) {
        window.Calendar()->setSelectedDate(day);
    }

    static void type(CCalendarDlg& window, const QString& text) {
        window.Editor()->setFocus();
        QTest::keyClicks(window.Editor(), text);
    }

    // A bold text format on a date is how the calendar shows a day that has a diary page or an
    // alarm file.
    static bool isBold(CCalendarDlg& window, QDate day) {
        return window.Calendar()->dateTextFormat(day).fontWeight() == QFont::Bold;
    }

    TempDir dir;
    QString store;
    RecordingShell shell;
    const QDate first{2027, 2, 10};
    const QDate second{2027, 2, 11};
};

} // namespace

TEST_F(CalendarDlgTest, ChangingTheDaySavesThePageWrappedAndMarksTheDayBold) {
    auto window = open();
    select(*window, first);
    type(*window, QStringLiteral("Dear diary"));
    // Typing alone writes nothing; the page is saved once another day is selected.
    EXPECT_FALSE(QFileInfo::exists(diaryPath(first)));

    select(*window, second);
    // The saved page is read back through UnwrapDayFile with the same password, and its body is
    // RTF text.
    const UnwrappedDayFile page = UnwrapDayFile(diaryPath(first), Password);
    ASSERT_EQ(page.outcome, UnwrappedDayFile::Outcome::Loaded);
    EXPECT_TRUE(page.body.startsWith("{\\rtf"));
    EXPECT_TRUE(page.body.contains("Dear diary"));
    EXPECT_TRUE(isBold(*window, first));
    EXPECT_FALSE(isBold(*window, second));
    // After the switch the editor shows the second day's page, which has no file and so is empty.
    EXPECT_TRUE(window->Editor()->IsPageEmpty());

    select(*window, first);
    EXPECT_EQ(window->Editor()->toPlainText(), QStringLiteral("Dear diary"));
}

TEST_F(CalendarDlgTest, AnEmptiedPageLeavesNoFileAndNoMark) {
    auto window = open();
    select(*window, first);
    type(*window, QStringLiteral("Short-lived"));
    select(*window, second);
    ASSERT_TRUE(QFileInfo::exists(diaryPath(first)));

    select(*window, first);
    window->Editor()->selectAll();
    // Deleting all the text empties the page, so leaving the day removes the file written earlier
    // instead of saving an empty one.
    QTest::keyClick(window->Editor(), Qt::Key_Delete);
    select(*window, second);
    EXPECT_FALSE(QFileInfo::exists(diaryPath(first)));
    EXPECT_FALSE(isBold(*window, first));
}

TEST_F(CalendarDlgTest, SaveAllWritesThePageAndMarksWithoutChangingTheDay) {
    auto window = open();
    select(*window, first);
    type(*window, QStringLiteral("Kept"));
    window->SaveAll();
    EXPECT_TRUE(QFileInfo::exists(diaryPath(first)));
    EXPECT_TRUE(isBold(*window, first));
    EXPECT_EQ(window->Editor()->toPlainText(), QStringLiteral("Kept"));
}

TEST_F(CalendarDlgTest, GotoTodayOnTodayKeepsThePageAndCaret) {
    auto window = open();
    window->GotoToday();
    type(*window, QStringLiteral("Today's words"));
    // Moves the caret away from the end of the text, so that an unchanged position is a real
    // check.
    window->Editor()->moveCursor(QTextCursor::Start);
    window->Editor()->moveCursor(QTextCursor::NextWord);
    const int caret = window->Editor()->textCursor().position();

    // A second GotoToday on the day already shown must not reload the page, which would move the
    // caret, and today's file exists afterward.
    window->GotoToday();
    EXPECT_EQ(window->Editor()->toPlainText(), QStringLiteral("Today's words"));
    EXPECT_EQ(window->Editor()->textCursor().position(), caret);
    EXPECT_TRUE(QFileInfo::exists(diaryPath(QDate::currentDate())));
}

TEST_F(CalendarDlgTest, APageOfAnotherPasswordIsNeitherShownNorTouched) {
    // Writes a page under a different password, so the dialog cannot unwrap it; before keeps its
    // exact bytes.
    ASSERT_TRUE(WrapDayFile(diaryPath(first), "{\\rtf1 someone else's page}", "Other-99"));
    const QByteArray before = dir.read(QFileInfo(diaryPath(first)).fileName());
    auto window = open();
    select(*window, first);
    EXPECT_TRUE(window->Editor()->IsForeignPage());
    EXPECT_FALSE(window->Editor()->toPlainText().contains(QStringLiteral("someone else")));
    EXPECT_TRUE(window->Editor()->isReadOnly());

    select(*window, second);
    // Saving after leaving the foreign day must not rewrite its file, yet the day stays marked
    // because the file exists.
    window->SaveAll();
    EXPECT_EQ(dir.read(QFileInfo(diaryPath(first)).fileName()), before);
    EXPECT_TRUE(isBold(*window, first));
    EXPECT_FALSE(window->Editor()->IsForeignPage());
}

TEST_F(CalendarDlgTest, ExitQuestionDecidesAndClosingSavesEverything) {
    auto window = open();
    select(*window, first);
    type(*window, QStringLiteral("Last words"));
    window->ApplyTheme(7);

    // Queues the answer No for the next question box, so the close is refused and nothing is
    // saved.
    CSkinMessageBox::SetNextAnswers({false});
    window->reject();
    EXPECT_EQ(CSkinMessageBox::AnsweredTexts(),
              QStringList{QStringLiteral("Do you want to exit Orendel? The Alarm will be stoped.")});
    EXPECT_FALSE(QFileInfo::exists(diaryPath(first)));
    EXPECT_FALSE(QFileInfo::exists(ConfigFile::path(store)));

    // Answering Yes closes the dialog and saves both the page and the settings: theme 7 from
    // ApplyTheme, and a sample rate of 8000 because none was set.
    CSkinMessageBox::SetNextAnswers({true});
    window->reject();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(QFileInfo::exists(diaryPath(first)));
    EXPECT_EQ(ConfigFile::readAll(store).themeId, 7);
    EXPECT_EQ(ConfigFile::readAll(store).sampleRate, 8000);
}

TEST_F(CalendarDlgTest, ClosingCommitsTheAlarmBeingEdited) {
    auto window = open();
    select(*window, first);
    auto* add = window->AlarmPanel()->findChild<CMacButton*>(QStringLiteral("addAlarm"));
    ASSERT_NE(add, nullptr);
    // The note is typed into the panel after the alarm is added, so accept() must commit that
    // pending edit for the note to reach the file.
    QTest::mouseClick(add, Qt::LeftButton);
    auto* note = window->AlarmPanel()->findChild<QPlainTextEdit*>(QStringLiteral("alarmNote"));
    ASSERT_NE(note, nullptr);
    note->setPlainText(QStringLiteral("Dentist"));

    window->accept();
    CAlarmPanel reread;
    ASSERT_TRUE(reread.loadDay(store, MakeDayKey(2027, 2, 10)));
    const QStringList keys = reread.alarmKeys();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(reread.alarmTable().value(keys.first())->endsWith(QStringLiteral("\r\nDentist")));
}

TEST_F(CalendarDlgTest, ThemeReachesEveryButtonAndTheSettingsAreRead) {
    ConfigFile::Settings settings;
    settings.themeId = 7;
    settings.sampleRate = 22050;
    settings.bitsPerSample = 16;
    ASSERT_TRUE(ConfigFile::writeAll(store, settings));
    auto window = open();
    EXPECT_EQ(window->GetThemeId(), 7);
    EXPECT_EQ(window->ConfigDialog()->GetSampleRate(), 22050);
    EXPECT_EQ(window->ConfigDialog()->GetBitsPerSample(), 16);
    for (CMacButton* button : window->findChildren<CMacButton*>())
        EXPECT_EQ(button->GetTheme(), 7);

    window->ApplyTheme(5);
    for (CMacButton* button : window->findChildren<CMacButton*>())
        EXPECT_EQ(button->GetTheme(), 5);
}

TEST_F(CalendarDlgTest, PageSwitchShowsOnePageAndSavesTheDay) {
    auto window = open();
    window->show();
    select(*window, first);
    type(*window, QStringLiteral("Before switching"));
    window->ShowPage(CCalendarDlg::SoundPage);
    EXPECT_FALSE(window->Editor()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(diaryPath(first)));
    window->ShowPage(CCalendarDlg::DiaryPage);
    EXPECT_TRUE(window->Editor()->isVisible());
    EXPECT_EQ(window->Editor()->toPlainText(), QStringLiteral("Before switching"));
}

TEST_F(CalendarDlgTest, MarksCoverOnlyTheMonthShown) {
    ASSERT_TRUE(WrapDayFile(diaryPath(QDate(2027, 2, 28)), "page", Password));
    ASSERT_TRUE(WrapDayFile(diaryPath(QDate(2027, 3, 1)), "page", Password));
    dir.write(QFileInfo(DayFilePath(store, MakeDayKey(2027, 2, 3), AlarmExtension)).fileName(), "x");
    auto window = open();
    select(*window, first);
    // Bits are zero-based days of the month: bit 27 is 28 February, which has a page, and bit 2 is
    // 3 February, which has only an alarm file. 1 March lies outside the month shown and sets no
    // bit.
    EXPECT_EQ(window->Calendar()->GetDayMarks(), (1u << 27) | (1u << 2));
    EXPECT_FALSE(isBold(*window, QDate(2027, 3, 1)));
}

TEST_F(CalendarDlgTest, TrayHidesAndShowsTheWindow) {
    auto window = open(true);
    window->show();
    ASSERT_EQ(window->Tray()->GetState(), CTrayIcon::Shown);
    window->RunCommand(CCalendarDlg::HideCommand);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Tray()->GetState(), CTrayIcon::Hidden);
    window->RunCommand(CCalendarDlg::ShowWindowCommand);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Tray()->GetState(), CTrayIcon::Shown);
}

TEST_F(CalendarDlgTest, WithoutATrayTheWindowDoesNotHide) {
    auto window = open(false);
    window->show();
    window->RunCommand(CCalendarDlg::HideCommand);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CalendarDlgTest, HelpWebPageAndMailOpenThroughTheDesktop) {
    auto window = open();
    window->RunCommand(CCalendarDlg::HelpCommand);
    window->RunCommand(CCalendarDlg::WebPageCommand);
    window->RunCommand(CCalendarDlg::MailCommand);
    // The three commands reach the shell in order: the help URL given to the constructor, the
    // dialog's WebPage constant, and a mailto URL.
    ASSERT_EQ(shell.opened.size(), 3);
    EXPECT_EQ(shell.opened[0], QUrl(QStringLiteral("file:///help/ox.html")));
    EXPECT_EQ(shell.opened[1], CCalendarDlg::WebPage);
    EXPECT_EQ(shell.opened[2].scheme(), QStringLiteral("mailto"));
}
