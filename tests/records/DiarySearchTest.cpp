// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/DiarySearch.h"

#include "records/DayFile.h"
#include "records/DayKey.h"
#include "records/DayStore.h"

#include "TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace orendel {

namespace {

const QByteArray Password = "Secret-7";

// Builds the name a day's page has in the data directory: the key from makeDayKey followed by
// ".dia". Pages are written under these names, and search results are checked against them.
QString fileName(QDate day) {
    return makeDayKey(day.year(), day.month(), day.day()) + QStringLiteral(".dia");
}

// A data directory whose pages are written wrapped, as DayStore writes them.
class DiarySearchTest : public testing::Test {
protected:
    // The directory path gets a trailing slash so the store can append file names directly. dir is
    // declared before store, so it already exists when store is built, because members are
    // initialised in declaration order.
    DiarySearchTest() : store(dir.path() + QLatin1Char('/'), Password) {}

    // wrapDayBytes returns a result whose value() is written as the file's whole content. Passing
    // another password gives a page that searches opened with Password are expected not to match.
    void writePage(QDate day, const QByteArray& rtf, const QByteArray& password = Password) {
        dir.write(fileName(day), wrapDayBytes(rtf, password).value());
    }

    // Searches every file diaryFiles lists, with a cancel flag that stays false. The days are
    // sorted because the tests compare with lists in date order, and the search's own order is not
    // relied on.
    QList<QDate> find(const QString& words) {
        const std::atomic<bool> cancelled{false};
        DiarySearch& search = store.search();
        QList<QDate> days = search.search(search.diaryFiles(), words, cancelled);
        std::sort(days.begin(), days.end());
        return days;
    }

    // Name, size, time and bytes of every file, to show nothing was touched.
    std::map<QString, std::pair<QDateTime, QByteArray>> snapshot() const {
        std::map<QString, std::pair<QDateTime, QByteArray>> files;
        // QDir::Hidden takes hidden files in as well. Directories are left out, so the directory
        // made in the second test is not part of the snapshot.
        for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden); it.hasNext();) {
            const QFileInfo info(it.next());
            // Equal maps before and after mean that no file appeared or vanished, and that none
            // changed its time or its bytes.
            files[info.fileName()] = {info.lastModified(), dir.read(info.fileName())};
        }
        return files;
    }

    TempDir dir;
    DayStore store;
    // The two days lie on either side of a year's end. A sorted result therefore lists day1 before
    // day2.
    const QDate day1{2026, 12, 6};
    const QDate day2{2027, 1, 5};
};

} // namespace

// The page's text as the editor shows it is compared, capitals and small
// letters alike, in every script.
TEST_F(DiarySearchTest, FindsWordsInThePlainTextWhateverTheirCase) {
    struct Case {
        const char* name;
        QByteArray page;
        QString words;
        bool found;
    };
    // Each case gives the raw page bytes, the words searched for, and whether day1 should be
    // found. A \par counts as a line break, so "end\nnext" matches across it, and the \r\n of a
    // plain text page matches "\n".
    const Case cases[] = {
        {"capitals", "{\\rtf1 Team MEETING at ten\\par}", QStringLiteral("Meeting"), true},
        {"small letters", "{\\rtf1 team meeting at ten\\par}", QStringLiteral("MEETING"), true},
        {"word split by bold", "{\\rtf1 Mee{\\b tin}g today\\par}", QStringLiteral("meeting"),
         true},
        {"across a line break", "{\\rtf1 the end\\par next day\\par}", QStringLiteral("end\nnext"),
         true},
        {"inside a word", "{\\rtf1 homeworking\\par}", QStringLiteral("work"), true},
        {"control words are not text", "{\\rtf1 {\\b plain}\\par}", QStringLiteral("b plain"),
         false},
        {"font table is not text", "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}\\f0 hello\\par}",
         QStringLiteral("tahoma"), false},
        {"umlaut from a code page", "{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe\\par}",
         QStringLiteral("GRÜß"), true},
        {"Greek capitals", "{\\rtf1 \\u931?\\u937?\\u931?\\par}", QStringLiteral("σωσ"), true},
        {"Cyrillic small letters", "{\\rtf1 \\u1076?\\u1086?\\u1084?\\par}", QStringLiteral("ДОМ"),
         true},
        {"plain text page", "Just words\r\nand more", QStringLiteral("words\nand"), true},
        {"absent", "{\\rtf1 nothing here\\par}", QStringLiteral("meeting"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writePage(day1, c.page);
        // Every case rewrites the same file. Forgetting it means no text held from an earlier
        // case's page can answer for the new one.
        store.search().forget(fileName(day1));
        EXPECT_EQ(find(c.words), c.found ? QList<QDate>{day1} : QList<QDate>{});
    }
}

// Another password's page, a damaged file and files that are not a day's
// page are never listed; none of them is written, moved or deleted.
TEST_F(DiarySearchTest, OnlyThisPasswordsPagesOfRealDaysAreListedAndNothingIsTouched) {
    writePage(day1, "{\\rtf1 secret meeting\\par}");
    // Same text as day1, but wrapped with another password: expected not to be listed.
    writePage(day2, "{\\rtf1 secret meeting\\par}", "Other");
    writePage({2027, 1, 6}, "{\\rtf1 secret meeting");           // cut: shown as far as read
    dir.write(fileName({2027, 1, 7}), "short");                  // no stamp at all
    dir.write(fileName({2027, 1, 8}), QByteArray(5000, '\xff')); // noise
    // These names are not listed even though the content is a valid page with the words. Only day1
    // and the cut page of 6 January are expected.
    dir.write(QStringLiteral("07EB0108.dia"), wrapDayBytes("meeting", Password).value());
    dir.write(QStringLiteral("notes.dia"), wrapDayBytes("meeting", Password).value());
    dir.write(fileName(day2) + QStringLiteral(".damaged"),
              wrapDayBytes("meeting", Password).value());
    dir.write(QStringLiteral("07eb0109.DIA"), wrapDayBytes("meeting", Password).value());
    // A directory named like a day's page must not be listed either.
    QDir(dir.path()).mkdir(fileName({2027, 1, 10}));
    const auto before = snapshot();

    // The cut page is still found, because its words come before the missing closing brace.
    EXPECT_EQ(find(QStringLiteral("meeting")), (QList<QDate>{day1, {2027, 1, 6}}));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DiarySearchTest, PagesSavedOrDeletedAfterASearchAreFoundAsTheyNowAre) {
    writePage(day1, "{\\rtf1 first words\\par}");
    // This first search reads day1's old text. The later finds show that saves made through the
    // store replace what a search sees.
    ASSERT_EQ(find(QStringLiteral("first")), QList<QDate>{day1});

    Day shown = store.load(day1);
    ASSERT_TRUE(store.save(shown, {QByteArray("{\\rtf1 second words\\par}"), {}}));
    Day added = store.load(day2);
    ASSERT_TRUE(store.save(added, {QByteArray("{\\rtf1 second thoughts\\par}"), {}}));
    EXPECT_EQ(find(QStringLiteral("first")), QList<QDate>{});
    EXPECT_EQ(find(QStringLiteral("second")), (QList<QDate>{day1, day2}));

    // Saving empty bytes for day1 takes it out of the results, while day2 is still found.
    ASSERT_TRUE(store.save(shown, {QByteArray(), {}}));
    EXPECT_EQ(find(QStringLiteral("second")), QList<QDate>{day2});
}

TEST_F(DiarySearchTest, CancellingStopsAfterTheCurrentFileWithTheDaysFoundSoFar) {
    // Ten matching pages, one for each of 1 to 10 March.
    for (int day = 1; day <= 10; ++day)
        writePage({2027, 3, day}, "{\\rtf1 walk\\par}");
    DiarySearch& search = store.search();
    const QStringList files = search.diaryFiles();
    std::atomic<bool> cancelled{false};
    QList<int> progress;
    const QList<QDate> days =
        search.search(files, QStringLiteral("walk"), cancelled, [&](int done) {
            progress.append(done);
            if (done == 3)
                cancelled = true;
        });
    EXPECT_EQ(progress, (QList<int>{1, 2, 3}));
    ASSERT_EQ(days.size(), 3);
    // The days found come in the order of the files list, so the first three files give the three
    // days.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fileName(days[i]), files[i]);
}

// A search while the background fill runs finds what it would find alone.
TEST_F(DiarySearchTest, PagesFilledInTheBackgroundAreFoundAlike) {
    writePage(day1, "{\\rtf1 Harbour\\par}");
    writePage(day2, "{\\rtf1 harbour lights\\par}");
    // A search of its own on the same directory and password, separate from the store's, so this
    // test alone controls its background fill.
    DiarySearch search(dir.path() + QLatin1Char('/'), Password);
    search.fillInBackground();
    const std::atomic<bool> cancelled{false};
    // Runs straight after the fill is started, so it can overlap with it. The result must match a
    // search run alone.
    QList<QDate> days = search.search(search.diaryFiles(), QStringLiteral("HARBOUR"), cancelled);
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, (QList<QDate>{day1, day2}));
}

// Page text is held by a fill; a search holds the pages it reads only once a
// fill has held the others, which keeps pages saved since then held.
TEST_F(DiarySearchTest, TextIsHeldByAFillAndAfterItBySearches) {
    writePage(day1, "{\\rtf1 Harbour\\par}");
    writePage(day2, "{\\rtf1 harbour lights\\par}");
    DiarySearch search(dir.path() + QLatin1Char('/'), Password);
    const auto findHarbour = [&] {
        const std::atomic<bool> cancelled{false};
        QList<QDate> days =
            search.search(search.diaryFiles(), QStringLiteral("harbour"), cancelled);
        std::sort(days.begin(), days.end());
        return days;
    };
    const QList<QDate> both{day1, day2};
    EXPECT_EQ(findHarbour(), both);
    // A search before any fill reads both pages but holds no text.
    EXPECT_EQ(search.heldTextBytes(), 0) << "nothing held before a fill";
    search.fill();
    // 7 + 14 = 21, the lengths of the two pages' texts.
    EXPECT_EQ(search.heldTextBytes(), 7 + 14) << "\"harbour\" and \"harbour lights\"";
    // Forgetting day1 drops its 7 and leaves day2's 14.
    search.forget(fileName(day1));
    EXPECT_EQ(search.heldTextBytes(), 14);
    EXPECT_EQ(findHarbour(), both);
    // A fill has run, so the search that read day1 again holds it once more: back to 21.
    EXPECT_EQ(search.heldTextBytes(), 7 + 14) << "the page read again is held";
}

// Fifty thousand files, most of them other days' alarms and sounds and files
// that are no day at all: every page with the words is found, nothing else.
TEST_F(DiarySearchTest, ABigDirectoryWithOtherFilesMixedIn) {
    const QDate start(2000, 1, 1);
    QList<QDate> expected;
    for (int i = 0; i < 50'000; ++i) {
        // Five files per day: i = 0..4 fall on 1 Jan 2000, 5..9 on 2 Jan, and so on. That makes
        // 10,000 days.
        const QDate day = start.addDays(i / 5);
        const QString key = makeDayKey(day.year(), day.month(), day.day());
        switch (i % 5) {
        case 0:
            // Only pages dated the 13th hold "Friday". Every other kind of file holds "Friday"
            // too, so reading any of them as a page would add a wrong day. expected fills in date
            // order, which matches find's sort.
            writePage(day, day.day() == 13 ? "{\\rtf1 Friday\\par}" : "{\\rtf1 Monday\\par}");
            if (day.day() == 13)
                expected.append(day);
            break;
        case 1:
            dir.write(key + QStringLiteral(".alm"), "Friday");
            break;
        case 2:
            dir.write(key + QStringLiteral(".rec"), "Friday");
            break;
        default:
            // Appending i gives each of the two text files of a day its own name.
            dir.write(key + QString::number(i) + QStringLiteral(".txt"), "Friday");
            break;
        }
    }
    // One ".dia" page per day: 10,000. The alarm, sound and text files are not counted.
    EXPECT_EQ(store.search().diaryFiles().size(), 10'000);
    EXPECT_EQ(find(QStringLiteral("friday")), expected);
}

} // namespace orendel
