// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "alarms/widgets/AlarmPanel.h"
#include "app/MonthCalendar.h"
#include "app/SettingsDialog.h"
#include "app/TrayIcon.h"
#include "editor/widgets/DiaryEditor.h"
#include "records/ConfigFile.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "records/DayStore.h"
#include "ui/ClockFace.h"
#include "ui/IconMenu.h"
#include "ui/MacButton.h"
#include "ui/MacButtonAccessible.h"
#include "ui/MacCheckControlAccessible.h"
#include "ui/MacRadioButton.h"
#include "ui/MessageBox.h"
#include "ui/PageBar.h"
#include "ui/Theme.h"

#include "FakeShellOpener.h"
#include "TabChain.h"
#include "TempDir.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace orendel {

namespace {

// Every window and every page file in these tests uses this one password, so a page it wraps
// unwraps here and one wrapped with another password reads as foreign.
const QByteArray Password = "Secret-7";

class MainWindowTest : public testing::Test {
protected:
    // The store path ends in a slash, so it is the directory as a prefix and dayFilePath and
    // ConfigFile build their paths under the temporary directory.
    MainWindowTest() : store(dir.path() + QLatin1Char('/')) {}

    // trayAvailable chooses whether the window has a tray icon; the tray tests pass true and the
    // rest keep the default. The help URL given here is the one the Help command must hand to the
    // shell.
    std::unique_ptr<MainWindow> open(bool trayAvailable = false) {
        auto window = std::make_unique<MainWindow>(
            store, Password, shell, QUrl(QStringLiteral("file:///help/ox.html")), trayAvailable);
        return window;
    }

    // The day's diary file in the store, as MainWindow saves it; tests check its existence to
    // learn whether a save or a delete happened.
    QString diaryPath(QDate day) const {
        return dayFilePath(store, makeDayKey(day.year(), day.month(), day.day()), DiaryExtension);
    }

    // Selecting a date in the calendar is how a test changes the day, and leaving a day is what
    // saves it.
    static void select(MainWindow& window, QDate day) { window.calendar()->setSelectedDate(day); }

    // Focus goes to the editor first so the key clicks land in the page and not in whichever
    // control held the keyboard.
    static void type(MainWindow& window, const QString& text) {
        window.editor()->setFocus();
        QTest::keyClicks(window.editor(), text);
    }

    // A day marked in the calendar is drawn bold, so this reads whether the window marks the day
    // as having content.
    static bool isBold(MainWindow& window, QDate day) {
        return window.calendar()->dateTextFormat(day).fontWeight() == QFont::Bold;
    }

    // The shown window without what changes with the time (the clock group
    // and the alarm time, which starts at the current time), inactive.
    static QImage stillImage(MainWindow& window) {
        for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
            if (group->title() == QStringLiteral("Clock"))
                group->hide();
        }
        // The first time edit in the alarm panel is the alarm time this hides; it is hidden like
        // the clock so two grabs taken at different moments can match.
        window.alarmPanel()->findChild<QTimeEdit*>()->hide();
        window.show();
        // The local widget takes the activation so the grabbed window draws its inactive look; it
        // lives until the grab is done.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        return window.grab().toImage();
    }

    TempDir dir;
    QString store;
    FakeShellOpener shell;
    const QDate first{2027, 2, 10};
    const QDate second{2027, 2, 11};
};

} // namespace

// No file exists while the day is still shown; leaving it writes the page as RTF wrapped with the
// password, marks the old day and shows an empty page for the new one. Returning reads the words
// back from the file.
TEST_F(MainWindowTest, ChangingTheDaySavesThePageWrappedAndMarksTheDayBold) {
    auto window = open();
    select(*window, first);
    type(*window, QStringLiteral("Dear diary"));
    EXPECT_FALSE(QFileInfo::exists(diaryPath(first)));

    select(*window, second);
    const UnwrappedDayFile page = unwrapDayFile(diaryPath(first), Password);
    ASSERT_EQ(page.outcome, UnwrappedDayFile::Outcome::Loaded);
    EXPECT_TRUE(page.body.startsWith("{\\rtf"));
    EXPECT_TRUE(page.body.contains("Dear diary"));
    EXPECT_TRUE(isBold(*window, first));
    EXPECT_FALSE(isBold(*window, second));
    EXPECT_TRUE(window->editor()->isPageEmpty());

    select(*window, first);
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Dear diary"));
}

// A page saved once and then emptied must have its file removed and its mark cleared when the day
// is left again.
TEST_F(MainWindowTest, AnEmptiedPageLeavesNoFileAndNoMark) {
    auto window = open();
    select(*window, first);
    type(*window, QStringLiteral("Short-lived"));
    select(*window, second);
    ASSERT_TRUE(QFileInfo::exists(diaryPath(first)));

    select(*window, first);
    window->editor()->selectAll();
    QTest::keyClick(window->editor(), Qt::Key_Delete);
    select(*window, second);
    EXPECT_FALSE(QFileInfo::exists(diaryPath(first)));
    EXPECT_FALSE(isBold(*window, first));
}

// saveAll writes and marks the shown day while the same page and its text stay in the editor.
TEST_F(MainWindowTest, SaveAllWritesThePageAndMarksWithoutChangingTheDay) {
    auto window = open();
    select(*window, first);
    type(*window, QStringLiteral("Kept"));
    window->saveAll();
    EXPECT_TRUE(QFileInfo::exists(diaryPath(first)));
    EXPECT_TRUE(isBold(*window, first));
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Kept"));
}

// Going to today while today is shown must not reload the page: the text and the caret after the
// first word stay, yet the page is still written.
TEST_F(MainWindowTest, GotoTodayOnTodayKeepsThePageAndCaret) {
    auto window = open();
    window->gotoToday();
    type(*window, QStringLiteral("Today's words"));
    // Start and then NextWord put the caret at the end of the first word, a position a reload
    // would reset.
    window->editor()->moveCursor(QTextCursor::Start);
    window->editor()->moveCursor(QTextCursor::NextWord);
    const int caret = window->editor()->textCursor().position();

    window->gotoToday();
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Today's words"));
    EXPECT_EQ(window->editor()->textCursor().position(), caret);
    EXPECT_TRUE(QFileInfo::exists(diaryPath(QDate::currentDate())));
}

// The file is wrapped with another password; its bytes are read first so the end of the test can
// show the window never wrote it.
TEST_F(MainWindowTest, APageOfAnotherPasswordIsNeitherShownNorTouched) {
    ASSERT_TRUE(wrapDayFile(diaryPath(first), "{\\rtf1 someone else's page}", "Other-99"));
    const QByteArray before = dir.read(QFileInfo(diaryPath(first)).fileName());
    auto window = open();
    select(*window, first);
    // The foreign page is shown read-only without its text, so it cannot be edited into a save.
    EXPECT_TRUE(window->editor()->isForeignPage());
    EXPECT_FALSE(window->editor()->toPlainText().contains(QStringLiteral("someone else")));
    EXPECT_TRUE(window->editor()->isReadOnly());

    select(*window, second);
    window->saveAll();
    // Leaving the day and saving everything keep the foreign file byte for byte, while its mere
    // presence still marks the day.
    EXPECT_EQ(dir.read(QFileInfo(diaryPath(first)).fileName()), before);
    EXPECT_TRUE(isBold(*window, first));
    EXPECT_FALSE(window->editor()->isForeignPage());
}

// The first answer, No, leaves the window open and writes nothing, not even the config; the
// second, Yes, closes it as rejected and writes the page and the settings with the theme taken on.
TEST_F(MainWindowTest, ExitQuestionDecidesAndClosingSavesEverything) {
    auto window = open();
    select(*window, first);
    type(*window, QStringLiteral("Last words"));
    Theme::set(*window, ThemePalette::Green);

    // MessageBox returns the queued answers in turn instead of asking, and records each text it
    // was asked.
    MessageBox::setNextAnswers({false});
    window->reject();
    EXPECT_EQ(
        MessageBox::answeredTexts(),
        QStringList{QStringLiteral("Do you want to exit Orendel? The Alarm will be stoped.")});
    EXPECT_FALSE(QFileInfo::exists(diaryPath(first)));
    EXPECT_FALSE(QFileInfo::exists(ConfigFile::path(store)));

    MessageBox::setNextAnswers({true});
    window->reject();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(QFileInfo::exists(diaryPath(first)));
    EXPECT_EQ(ConfigFile::readAll(store).themeId, 7);
    EXPECT_EQ(ConfigFile::readAll(store).sampleRate, 8000);
}

// The alarm is added and given a note but never confirmed; accept alone must store it in the day's
// alarm file.
TEST_F(MainWindowTest, ClosingCommitsTheAlarmBeingEdited) {
    auto window = open();
    select(*window, first);
    auto* add = window->alarmPanel()->findChild<MacButton*>(QStringLiteral("addAlarm"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    auto* note = window->alarmPanel()->findChild<QPlainTextEdit*>(QStringLiteral("alarmNote"));
    ASSERT_NE(note, nullptr);
    note->setPlainText(QStringLiteral("Dentist"));

    window->accept();
    // A fresh DayStore with the same password rereads the day from disk, so the check sees what
    // was written, not what the window holds.
    const Day reread = DayStore(store, Password).load(first);
    const QStringList keys = reread.alarms.content.keys();
    ASSERT_EQ(keys.size(), 1);
    // The stored value ends with CR LF and then the note, the same shape as the alarm entries
    // built in the other tests.
    EXPECT_TRUE(reread.alarms.content.value(keys.first())->endsWith(QStringLiteral("\r\nDentist")));
}

// Settings written before the window opens must show up in its theme and in the settings dialog's
// sound fields.
TEST_F(MainWindowTest, TheSettingsAreReadAndTheirThemeShown) {
    ConfigFile::Settings settings;
    settings.themeId = ThemePalette::Green;
    settings.sampleRate = 22050;
    settings.bitsPerSample = 16;
    ASSERT_TRUE(ConfigFile::writeAll(store, settings));
    auto window = open();
    EXPECT_EQ(Theme::of(window.get()), ThemePalette::Green);
    EXPECT_EQ(window->settingsDialog()->sampleRate(), 22050);
    EXPECT_EQ(window->settingsDialog()->bitsPerSample(), 16);
}

// A theme taken on later reaches the caption, every control, the clock and the
// menus just as the theme the window starts with does.
TEST_F(MainWindowTest, AThemeTakenOnLaterLooksLikeTheSameThemeFromTheStart) {
    auto switched = open();
    // The first window starts in the default theme; its image is the one a switched theme must
    // differ from.
    const QImage silver = stillImage(*switched);
    Theme::set(*switched, ThemePalette::Green);

    ConfigFile::Settings settings;
    settings.themeId = ThemePalette::Green;
    // The second window reads Green from the config at start, giving the image a later switch must
    // match exactly.
    ASSERT_TRUE(ConfigFile::writeAll(store, settings));
    auto green = open();
    const QImage fromStart = stillImage(*green);
    EXPECT_NE(fromStart, silver);
    EXPECT_EQ(stillImage(*switched), fromStart);
    // The first row of the Green caption strip, right of the caption icon.
    EXPECT_EQ(fromStart.pixelColor(SkinnedDialog::FrameWidth + 22, SkinnedDialog::FrameWidth),
              QColor(177, 192, 136));

    // The tray menu, the editor's context menu and the clock face are checked on the switched
    // window, since the image comparison covers only what the window grab shows.
    const QColor greenFace = ThemePalette::colors(ThemePalette::Green).face;
    EXPECT_EQ(switched->trayMenu()->backgroundColor(), greenFace);
    EXPECT_EQ(switched->editor()->contextMenu()->backgroundColor(), greenFace);
    // The corner of the clock face lies outside its dial.
    EXPECT_EQ(switched->findChild<ClockFace*>()->grab().toImage().pixelColor(0, 0), greenFace);
}

// Cancel is tried first, so the theme must stay the starting Silver; OK then brings Green.
TEST_F(MainWindowTest, SettingsOkBringsTheChosenThemeAndCancelKeepsTheOld) {
    auto window = open();
    struct Choice {
        const char* radio;
        const char* button;
        int theme;
    };
    for (const Choice& choice : {Choice{"Green Theme", "&Cancel", ThemePalette::Silver},
                                 Choice{"Green Theme", "&OK", ThemePalette::Green}}) {
        // The zero timer fires only once an event loop runs, so the clicks reach the dialog while
        // openSettings waits on it; choice is captured by value because the loop variable changes.
        QTimer::singleShot(0, [&window, choice] {
            SettingsDialog* dialog = window->settingsDialog();
            for (MacRadioButton* radio : dialog->findChildren<MacRadioButton*>()) {
                if (radio->text() == QLatin1String(choice.radio))
                    QTest::mouseClick(radio, Qt::LeftButton);
            }
            for (MacButton* button : dialog->findChildren<MacButton*>()) {
                if (button->text() == QLatin1String(choice.button))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        window->openSettings();
        // The button text is printed on failure to tell which of the two rounds failed.
        EXPECT_EQ(Theme::of(window.get()), choice.theme) << choice.button;
    }
}

TEST_F(MainWindowTest, PageSwitchShowsOnePageAndSavesTheDay) {
    auto window = open();
    // The window is shown so isVisible reports the page's controls and not a hidden window.
    window->show();
    select(*window, first);
    type(*window, QStringLiteral("Before switching"));
    // Switching from the Diary page to the Sound page hides the editor and saves the day shown, as
    // changing the day would.
    window->showPage(MainWindow::Page::Sound);
    EXPECT_FALSE(window->editor()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(diaryPath(first)));
    window->showPage(MainWindow::Page::Diary);
    EXPECT_TRUE(window->editor()->isVisible());
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Before switching"));
}

// Files for 28 February and 1 March and an alarm file for 3 February are written before the window
// opens; an alarm file alone marks a day as well.
TEST_F(MainWindowTest, MarksCoverOnlyTheMonthShown) {
    ASSERT_TRUE(wrapDayFile(diaryPath(QDate(2027, 2, 28)), "page", Password));
    ASSERT_TRUE(wrapDayFile(diaryPath(QDate(2027, 3, 1)), "page", Password));
    dir.write(QFileInfo(dayFilePath(store, makeDayKey(2027, 2, 3), AlarmExtension)).fileName(),
              "x");
    auto window = open();
    select(*window, first);
    // Bit n-1 stands for day n of the month shown: bit 27 is the 28th and bit 2 the 3rd, while 1
    // March falls outside February and sets no bit.
    EXPECT_EQ(window->calendar()->dayMarks(), (1u << 27) | (1u << 2));
    EXPECT_FALSE(isBold(*window, QDate(2027, 3, 1)));
}

// With a tray, Hide hides the window and the tray icon's state follows; ShowWindow brings both
// back.
TEST_F(MainWindowTest, TrayHidesAndShowsTheWindow) {
    auto window = open(true);
    window->show();
    ASSERT_EQ(window->tray()->state(), TrayIcon::State::Shown);
    window->runCommand(MainWindow::Command::Hide);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->tray()->state(), TrayIcon::State::Hidden);
    window->runCommand(MainWindow::Command::ShowWindow);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->tray()->state(), TrayIcon::State::Shown);
}

// Without a tray there would be no way back, so Hide leaves the window visible.
TEST_F(MainWindowTest, WithoutATrayTheWindowDoesNotHide) {
    auto window = open(false);
    window->show();
    window->runCommand(MainWindow::Command::Hide);
    EXPECT_TRUE(window->isVisible());
}

// The three commands reach the fake shell in order: the help URL given to the window, the window's
// web page and a mailto link.
TEST_F(MainWindowTest, HelpWebPageAndMailOpenThroughTheDesktop) {
    auto window = open();
    window->runCommand(MainWindow::Command::Help);
    window->runCommand(MainWindow::Command::WebPage);
    window->runCommand(MainWindow::Command::Mail);
    ASSERT_EQ(shell.opened.size(), 3);
    EXPECT_EQ(shell.opened[0], QUrl(QStringLiteral("file:///help/ox.html")));
    EXPECT_EQ(shell.opened[1], MainWindow::WebPage);
    EXPECT_EQ(shell.opened[2].scheme(), QStringLiteral("mailto"));
}

// The bar is 240 wide at (8, 446); the second cell starts at 79, so neighbouring 80-pixel cells
// share one column of pixels.
TEST_F(MainWindowTest, PageBarIsOneRowOfThreeEightyPixelCells) {
    auto window = open();
    const PageBar* bar = window->pageBar();
    EXPECT_EQ(bar->geometry(), QRect(8, 446, 240, 23));
    EXPECT_EQ(bar->findButton(static_cast<int>(MainWindow::Page::Diary))->geometry(),
              QRect(0, 0, 80, 23));
    EXPECT_EQ(bar->findButton(static_cast<int>(MainWindow::Page::Sound))->geometry(),
              QRect(79, 0, 80, 23));
}

// The trace names each menu by its first item, so a failure tells the two menus apart.
TEST_F(MainWindowTest, MenusHaveItems23PixelsHighInTheWindowsFont) {
    auto window = open();
    for (IconMenu* menu : {window->trayMenu(), window->calendarMenu()}) {
        SCOPED_TRACE(menu->actions().first()->text().toStdString());
        EXPECT_EQ(menu->font(), window->clientArea()->font());
        // Item geometry is read after popup lays the menu out; hide closes it again before the
        // next menu.
        menu->popup(QPoint(0, 0));
        EXPECT_EQ(menu->actionGeometry(menu->actions().first()).height(), 23);
        menu->hide();
    }
}

// Another widget takes the activation first, so the check proves that opening the tray menu brings
// the window forward.
TEST_F(MainWindowTest, TrayMenuBringsTheWindowForwardBeforeItOpens) {
    auto window = open(true);
    window->show();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_NE(QApplication::activeWindow(), window.get());
    QWindow* activeWhenShown = nullptr;
    // processEvents inside aboutToShow lets a pending activation take effect before the focus
    // window is read.
    QObject::connect(window->trayMenu(), &QMenu::aboutToShow, window.get(), [&] {
        QCoreApplication::processEvents();
        activeWhenShown = QGuiApplication::focusWindow();
    });
    window->trayMenu()->popup(QPoint(0, 0));
    window->trayMenu()->hide();
    EXPECT_EQ(activeWhenShown, window->windowHandle());
}

namespace {

// A focus ring read from the calendar on, wherever the chain starts.
QStringList fromCalendar(QStringList ring) {
    // With the calendar at 0 or absent (-1) the ring is returned as it came.
    const qsizetype calendar = ring.indexOf(QStringLiteral("QCalendarView"));
    if (calendar > 0)
        std::rotate(ring.begin(), ring.begin() + calendar, ring.end());
    return ring;
}

} // namespace

TEST_F(MainWindowTest, TabVisitsEveryControlTopToBottomLeftToRight) {
    // The accessible interfaces are installed so the buttons and check controls report the names
    // the ring is read by.
    MacButtonAccessible::install();
    MacCheckControlAccessible::install();
    auto window = open();
    window->show();
    // The window opens with the keyboard on the calendar.
    EXPECT_EQ(window->focusWidget(), window->calendar()->focusProxy());
    // Round the ring from the calendar: the caption's Close comes after
    // Minimize and before the calendar.
    const QStringList diaryPage{"QCalendarView",
                                "Alarm Set",
                                "Add Alarm",
                                "Remove Alarm",
                                "Browse to Open a Media File",
                                "Play this Media File",
                                "orendel::ColorListBox",
                                "BeepOnly",
                                "Active",
                                "Alarm Set",
                                "Tahoma",
                                "9",
                                "Bold",
                                "Italic",
                                "Underline",
                                "Align Left",
                                "Align Center",
                                "Align Right",
                                "Insert a Picture",
                                "Font Color",
                                "Background Color",
                                "QLineEdit",
                                "Find words in text (CTRL+F3)",
                                "Search words in all diaries",
                                "orendel::DiaryEditor",
                                "Diary",
                                "Recorder",
                                "Save All (CTRL+S)",
                                "Show config (CTRL+G)",
                                "Send email to us",
                                "Visit our web page",
                                "About",
                                "Help (F1)",
                                "Minimize",
                                "Close"};
    // Both the focus chain and real Tab presses must walk the same ring, so both are compared to
    // one joined string.
    const QString expected = diaryPage.join(QStringLiteral(" | "));
    EXPECT_EQ(fromCalendar(tabChain(*window)).join(QStringLiteral(" | ")), expected);
    EXPECT_EQ(fromCalendar(tabPresses(*window)).join(QStringLiteral(" | ")), expected);

    // In the page Tab is typed, as in every rich-text editor.
    window->editor()->setFocus(Qt::TabFocusReason);
    // Tab in the page is typed as a tab character and focus stays in the editor.
    QTest::keyClick(window->editor(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->editor());
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("\t"));

    // On the Recorder page the diary's controls leave the ring; the page bar stays.
    window->showPage(MainWindow::Page::Sound);
    // Only the Sound page's ring is read; the three names stand for the diary's format bar, search
    // and page.
    const QStringList soundPage = tabChain(*window);
    for (const char* diaryControl : {"Bold", "Search words in all diaries", "orendel::DiaryEditor"})
        EXPECT_FALSE(soundPage.contains(QLatin1String(diaryControl))) << diaryControl;
    EXPECT_TRUE(soundPage.contains(QStringLiteral("Recorder")));
}

// Buttons and check controls are gathered; each must report a non-empty accessible name once the
// interfaces are installed.
TEST_F(MainWindowTest, EveryButtonHasANameForScreenReaders) {
    MacButtonAccessible::install();
    MacCheckControlAccessible::install();
    auto window = open();
    QList<QWidget*> buttons;
    for (MacButton* button : window->findChildren<MacButton*>())
        buttons << button;
    for (MacCheckControl* control : window->findChildren<MacCheckControl*>())
        buttons << control;
    for (QWidget* button : buttons) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        // On failure the button's position in the window is printed, since an unnamed button has
        // no text to tell it by.
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << "the button at " << button->mapTo(window.get(), QPoint()).x() << ","
            << button->mapTo(window.get(), QPoint()).y();
    }
}

} // namespace orendel
