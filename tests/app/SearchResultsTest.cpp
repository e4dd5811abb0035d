// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/MonthCalendar.h"
#include "editor/widgets/DiaryEditor.h"
#include "editor/widgets/FormatBar.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "ui/MacButton.h"
#include "ui/MacButtonAccessible.h"

#include "FakeShellOpener.h"
#include "TabChain.h"
#include "TempDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Pages written with this password are found by the search; a page written with another one is
// not.
const QByteArray Password = "Secret-7";

class SearchResultsTest : public testing::Test {
protected:
    // The trailing slash lets day file names be appended to store.
    SearchResultsTest() : store(dir.path() + QLatin1Char('/')) {}

    std::unique_ptr<MainWindow> open() {
        auto window = std::make_unique<MainWindow>(store, Password, shell, QUrl(), false);
        // The window is shown, because panelShown() depends on isVisible(), which needs a visible
        // top-level window.
        window->show();
        return window;
    }

    // Writes a wrapped page as <day key>.dia straight into the store. The password parameter lets
    // a test plant a page that the window's password cannot open.
    void writePage(QDate day, const QByteArray& rtf, const QByteArray& password = Password) {
        dir.write(makeDayKey(day.year(), day.month(), day.day()) + QStringLiteral(".dia"),
                  wrapDayBytes(rtf, password).value());
    }

    // Types the words in the find box and clicks "Search words in all diaries".
    static void searchFor(MainWindow& window, const QString& words) {
        window.formatBar()->findBox()->setText(words);
        QTest::mouseClick(window.formatBar()->button(FormatBar::Button::SearchAll), Qt::LeftButton);
    }

    // Collects the result items' texts in list order, so the tests check sorting as well as
    // content.
    static QStringList listed(const MainWindow& window) {
        QStringList items;
        for (int row = 0; row < window.searchResults()->count(); ++row)
            items.append(window.searchResults()->item(row)->text());
        return items;
    }

    // The close button is found by its tooltip, since it has no other name here. The result is
    // nullptr if no such button exists.
    static QWidget* closeButton(const MainWindow& window) {
        for (MacButton* button : window.findChildren<MacButton*>()) {
            if (button->toolTip() == QStringLiteral("Close search result"))
                return button;
        }
        return nullptr;
    }

    // The panel counts as shown only when the list, its label and the close button are all
    // visible.
    static bool panelShown(const MainWindow& window) {
        return window.searchResults()->isVisible() && window.searchResultLabel()->isVisible() &&
               closeButton(window)->isVisible();
    }

    // Making an item current is what opens the day, so this stands in for a user choosing it.
    static void openResult(MainWindow& window, const QString& item) {
        const QList<QListWidgetItem*> found =
            window.searchResults()->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item.toStdString();
        window.searchResults()->setCurrentItem(found.first());
    }

    TempDir dir;
    QString store;
    FakeShellOpener shell;
};

} // namespace

// Items read month/day/year and sort as text, so January 2027 comes before
// December 2026; another password's page is never listed.
TEST_F(SearchResultsTest, ListsTheDaysWithTheWordsSortedAsText) {
    // The page says "MEETING" in capitals and the search uses "Meeting", so matching ignores case.
    writePage({2026, 12, 6}, "{\\rtf1 Team MEETING\\par}");
    writePage({2027, 1, 5}, "{\\rtf1 a meeting again\\par}");
    // This page lacks the word and is not listed.
    writePage({2027, 1, 4}, "{\\rtf1 a quiet day\\par}");
    // This page is wrapped with "Other", so it cannot be read with Password and is left out.
    writePage({2027, 1, 3}, "{\\rtf1 secret meeting\\par}", "Other");
    auto window = open();
    EXPECT_FALSE(panelShown(*window));

    searchFor(*window, QStringLiteral("Meeting"));
    EXPECT_EQ(listed(*window), (QStringList{"01/05/2027", "12/06/2026"}));
    // The last search text is kept in lower case.
    EXPECT_EQ(window->lastSearchText(), QStringLiteral("meeting"));
    EXPECT_TRUE(panelShown(*window));
    EXPECT_EQ(window->searchResultLabel()->text(), QStringLiteral("Search Result:"));

    searchFor(*window, QStringLiteral("nowhere"));
    // Even with no results, the panel stays shown.
    EXPECT_EQ(listed(*window), QStringList{}) << "a search without results still shows the panel";
    EXPECT_TRUE(panelShown(*window));
}

TEST_F(SearchResultsTest, AnEmptySearchDoesNothing) {
    writePage({2027, 1, 5}, "{\\rtf1 words\\par}");
    auto window = open();
    // An empty query neither opens the panel nor records a search text.
    searchFor(*window, QString());
    EXPECT_FALSE(panelShown(*window));
    EXPECT_TRUE(window->lastSearchText().isEmpty());
}

// The editor gives the panel 120 pixels once, however often the user
// searches; closing gives them back.
TEST_F(SearchResultsTest, ThePanelTakesItsPlaceBesideTheEditorOnce) {
    auto window = open();
    const QRect full = window->editor()->geometry();
    const int top = full.top();
    // The panel starts 5 pixels inside the 120 freed by the editor. If the editor's right edge
    // were at 629, x would be 629 - 120 + 5 = 514. The label then runs to 608, where the 18-pixel
    // close button sits, and the list runs on to 627.
    const int x = full.left() + full.width() - 120 + 5;
    // The second pass would show a second 120-pixel cut if the editor shrank on every search.
    for (int search = 1; search <= 2; ++search) {
        SCOPED_TRACE(search);
        searchFor(*window, QStringLiteral("anything"));
        EXPECT_EQ(window->editor()->geometry(), full.adjusted(0, 0, -120, 0));
        EXPECT_EQ(window->searchResultLabel()->geometry(), QRect(x, top, 608 - x, 18));
        EXPECT_EQ(closeButton(*window)->geometry(), QRect(608, top, 18, 18));
        EXPECT_EQ(window->searchResults()->geometry(),
                  QRect(x, top + 20, 628 - x, full.height() - 20));
    }
    // Closing restores the editor's full geometry, hides the panel and forgets the search text.
    QTest::mouseClick(closeButton(*window), Qt::LeftButton);
    EXPECT_EQ(window->editor()->geometry(), full);
    EXPECT_FALSE(panelShown(*window));
    EXPECT_TRUE(window->lastSearchText().isEmpty());

    // Once the panel has been closed, a new search cuts the editor again, still by 120 only.
    searchFor(*window, QStringLiteral("again"));
    EXPECT_EQ(window->editor()->geometry(), full.adjusted(0, 0, -120, 0));
}

TEST_F(SearchResultsTest, ThePanelShowsOnlyOnTheDiaryPage) {
    auto window = open();
    searchFor(*window, QStringLiteral("anything"));
    // On the Sound page the panel is hidden but not closed, so it comes back with the Diary page.
    window->showPage(MainWindow::Page::Sound);
    EXPECT_FALSE(window->searchResults()->isVisible());
    EXPECT_FALSE(window->searchResultLabel()->isVisible());
    window->showPage(MainWindow::Page::Diary);
    EXPECT_TRUE(panelShown(*window));

    QTest::mouseClick(closeButton(*window), Qt::LeftButton);
    // After a close, switching pages does not bring the panel back.
    window->showPage(MainWindow::Page::Sound);
    window->showPage(MainWindow::Page::Diary);
    EXPECT_FALSE(panelShown(*window));
}

// While the panel shows, Tab goes from the page to the panel's close button
// and its list, then on to the page bar.
TEST_F(SearchResultsTest, TheKeyboardReachesThePanelAfterThePage) {
    // Installed before the window is built, so that its MacButtons show up in tabChain under the
    // texts these expectations use.
    MacButtonAccessible::install();
    auto window = open();
    const QString page = QStringLiteral("orendel::DiaryEditor");
    // Before any search, the close button is not part of the Tab order.
    EXPECT_EQ(tabChain(*window).indexOf(QStringLiteral("Close search result")), -1);
    searchFor(*window, QStringLiteral("anything"));
    const QStringList chain = tabChain(*window);
    const qsizetype after = chain.indexOf(page) + 1;
    // indexOf gives -1 when the editor is missing, which would make after 0. The assert catches
    // that before mid() reads the wrong entries.
    ASSERT_GT(after, 0);
    EXPECT_EQ(chain.mid(after, 3),
              QStringList({QStringLiteral("Close search result"), QStringLiteral("Search Result:"),
                           QStringLiteral("Diary")}));
}

// Opening a result shows its day with the words selected; opening the day
// already shown keeps the page and moves on to the next match.
TEST_F(SearchResultsTest, OpeningAResultSelectsTheWordsInItsDay) {
    const QDate day(2027, 1, 5);
    // The plain text reads "One Meeting, then meeting two", where the second word spans a bold
    // run. "Meeting" starts at 4, after "One ". The second "meeting" starts at 18, after "One
    // Meeting, then ".
    writePage(day, "{\\rtf1 One Meeting, then {\\b mee}ting two\\par}");
    auto window = open();
    // A different day is selected first, so opening the result has to change the day.
    window->calendar()->setSelectedDate({2027, 1, 4});
    searchFor(*window, QStringLiteral("MEETING"));
    ASSERT_EQ(listed(*window), QStringList{"01/05/2027"});

    openResult(*window, QStringLiteral("01/05/2027"));
    EXPECT_EQ(window->shownDay().date, day);
    EXPECT_EQ(window->calendar()->selectedDate(), day);
    QTextCursor selection = window->editor()->textCursor();
    EXPECT_EQ(selection.selectedText(), QStringLiteral("Meeting"));
    EXPECT_EQ(selection.selectionStart(), 4);

    // The selection is cleared so that making the same item current again opens it once more.
    window->searchResults()->clearSelection();
    openResult(*window, QStringLiteral("01/05/2027"));
    selection = window->editor()->textCursor();
    // The search is case-insensitive, so the lower-case match across the bold run is the second
    // one found.
    EXPECT_EQ(selection.selectedText(), QStringLiteral("meeting"))
        << "the day already shown keeps its selection, so the next match is found";
    EXPECT_EQ(selection.selectionStart(), 18);
}

// Escape while the pages are read ends the search; the days found so far
// are listed and the panel opens.
TEST_F(SearchResultsTest, EscapeEndsALongSearchWithTheDaysFoundSoFar) {
    const QDate start(2010, 1, 1);
    constexpr int Days = 1500;
    // 1500 pages make the search long enough for a queued Escape to arrive before it finishes.
    for (int i = 0; i < Days; ++i)
        writePage(start.addDays(i), "{\\rtf1 a long walk by the sea\\par}");
    auto window = open();
    window->formatBar()->findBox()->setText(QStringLiteral("walk"));
    // The zero-delay timer runs only once events are processed, so the Escape lands while
    // searchAllDiaries() is still reading pages.
    QTimer::singleShot(0, window.get(), [&] { QTest::keyClick(window.get(), Qt::Key_Escape); });
    window->searchAllDiaries(QStringLiteral("walk"));
    // Fewer than Days items shows that the search stopped early and kept what it had found.
    EXPECT_LT(window->searchResults()->count(), Days);
    EXPECT_TRUE(panelShown(*window));
    EXPECT_TRUE(window->isVisible()) << "Escape does not ask to leave Orendel";
}

} // namespace orendel
