// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged files, failed saves and unchanged days through the real main window:
// nothing the user wrote is changed or lost without the user's edit.
#include "alarms/AlarmFile.h"
#include "alarms/widgets/AlarmPanel.h"
#include "app/MainWindow.h"
#include "app/MonthCalendar.h"
#include "core/Scramble.h"
#include "editor/widgets/DiaryEditor.h"
#include "platform/ShellOpener.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "records/DayStore.h"
#include "ui/MacButton.h"
#include "ui/MessageBox.h"

#include "FileSizeLimit.h"
#include "TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orendel {

namespace {

const QByteArray Password = "Secret-7";
const QDate First(2027, 2, 10);
const QDate Second(2027, 2, 11);
const QByteArray GoodPage = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 First half.\\par "
                            "Second half.\\par}";

// The opener says every URL opened and does nothing, since these tests never look at what was
// opened.
class NoShell : public ShellOpener {
public:
    bool open(const QUrl&) override { return true; }
};

// Alarm files are stored scrambled; the damaged alarm cases pass through this so only their
// content is damaged.
QByteArray alarmFileBytes(QByteArray plain) {
    scrambleBuffer(plain);
    return plain;
}

// Two valid alarms serialized as an alarm file, to be cut short in a damaged case.
QByteArray twoAlarms() {
    AlarmTable table;
    table.insert(QStringLiteral("07:30:00"), QStringLiteral("<Alarm is active>\r\nDentist"));
    table.insert(QStringLiteral("12:00:00"), QStringLiteral("\r\nLunch"));
    return AlarmFile::serialize(table);
}

enum class Part { Page, Alarms };

struct DamagedCase {
    const char* name;
    Part part;
    QByteArray body; // the page body, or the unscrambled alarm file
};

// Names the parameter by its case name in gtest's output instead of dumping its bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

// Everything about a file that a rewrite would change.
struct FileIdentity {
    QByteArray bytes;
    ino_t inode = 0;
    qint64 modified = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A rewrite by replacing the file changes the inode and one in place changes the nanosecond
// modification time, so equal identities mean the file was not written. A file that cannot be
// stat'ed or opened yields the empty identity.
FileIdentity identityOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {file.readAll(), status.st_ino,
            qint64{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

class NothingLostTest : public testing::Test {
protected:
    NothingLostTest() : store(dir.path() + QLatin1Char('/')) {
        // Every message box is answered "OK" / "Yes" unless a test says otherwise.
        MessageBox::setNextAnswers(QList<bool>(50, true));
    }

    // No tray, an empty help URL and the doing-nothing shell: only the day's files matter here.
    std::unique_ptr<MainWindow> open() {
        return std::make_unique<MainWindow>(store, Password, shell, QUrl(), false);
    }

    QString pathOf(QDate day, QStringView extension) const {
        return dayFilePath(store, makeDayKey(day.year(), day.month(), day.day()), extension);
    }

    static void select(MainWindow& window, QDate day) { window.calendar()->setSelectedDate(day); }

    // Views the first day, leaves it, comes back, saves everything and closes
    // the window, all without touching the day.
    void viewAndClose() {
        auto window = open();
        select(*window, First);
        select(*window, Second);
        select(*window, First);
        window->saveAll();
        window->accept();
    }

    static void type(MainWindow& window, const QString& text) {
        window.editor()->setFocus();
        // The caret goes to the end so typed words follow a damaged page's remaining text.
        window.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(window.editor(), text);
    }

    static void addAlarm(MainWindow& window) {
        auto* add = window.alarmPanel()->findChild<MacButton*>(QStringLiteral("addAlarm"));
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
    }

    // True when any message box asked so far contained the words.
    bool answered(const QString& words) const {
        const QStringList texts = MessageBox::answeredTexts();
        return std::any_of(texts.begin(), texts.end(),
                           [&words](const QString& text) { return text.contains(words); });
    }

    TempDir dir;
    QString store;
    NoShell shell;
};

class DamagedFileTest : public NothingLostTest, public testing::WithParamInterface<DamagedCase> {
protected:
    // A damaged page is wrapped with the right password so only its body is damaged; a damaged
    // alarm body is scrambled and written as is. EXPECT is used because ASSERT cannot return from
    // a function that returns a value.
    QString writeDamagedFile() {
        const DamagedCase& c = GetParam();
        if (c.part == Part::Page) {
            const QString path = pathOf(First, DiaryExtension);
            EXPECT_TRUE(wrapDayFile(path, c.body, Password));
            return path;
        }
        const QString path = pathOf(First, AlarmExtension);
        EXPECT_TRUE(QDir().exists(dir.path()));
        dir.write(QFileInfo(path).fileName(), alarmFileBytes(c.body));
        return path;
    }
};

} // namespace

// Besides leaving the file unchanged, the window must report it damaged and create no damaged-copy
// file in the store.
TEST_P(DamagedFileTest, ViewingSwitchingAndClosingLeaveTheFileAsItWas) {
    const QString path = writeDamagedFile();
    const FileIdentity before = identityOf(path);
    viewAndClose();
    EXPECT_EQ(identityOf(path), before);
    EXPECT_TRUE(answered(QStringLiteral("is damaged")));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.damaged*")}, QDir::Files).isEmpty());
}

// After an edit and leaving the day, the untouched bytes sit at the kept path, the day file holds
// the new version and a message named the kept path.
TEST_P(DamagedFileTest, AnEditKeepsTheOriginalBesideItFirst) {
    const QString path = writeDamagedFile();
    const QByteArray original = identityOf(path).bytes;
    const QString kept = DayStore::keptOriginalPath(path);
    auto window = open();
    select(*window, First);
    if (GetParam().part == Part::Page)
        type(*window, QStringLiteral(" Added."));
    else
        addAlarm(*window);
    select(*window, Second);

    EXPECT_EQ(identityOf(kept).bytes, original);
    EXPECT_NE(identityOf(path).bytes, original);
    EXPECT_TRUE(answered(kept));
    // The kept original is no day file: the day reads as the new version.
    const Day day = DayStore(store, Password).load(First);
    if (GetParam().part == Part::Page)
        EXPECT_EQ(day.page.state, RecordState::Loaded);
    else
        EXPECT_EQ(day.alarms.state, RecordState::Loaded);
}

// Four damaged pages and two damaged alarm files; each case name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Damaged, DamagedFileTest,
    testing::Values(
        DamagedCase{"page_cut_after_its_header", Part::Page, GoodPage.left(34)},
        DamagedCase{"page_with_an_early_brace", Part::Page,
                    "{\\rtf1\\ansi First half.} Second half.\\par}"},
        DamagedCase{"page_with_a_zero_filled_tail", Part::Page, GoodPage + QByteArray(4096, '\0')},
        DamagedCase{"page_with_a_metafile_picture", Part::Page,
                    "{\\rtf1\\ansi Text {\\pict\\wmetafile8\\picwgoal1440\\pichgoal1440 "
                    "0100090000}\\par}"},
        DamagedCase{"alarms_with_a_truncated_entry", Part::Alarms, twoAlarms().chopped(3)},
        DamagedCase{"alarms_of_junk", Part::Alarms,
                    QByteArray::fromHex("0100") + "\x03"
                                                  "abc"
                                                  "\x01"
                                                  "x"}),
    [](const testing::TestParamInfo<DamagedCase>& param) { return std::string(param.param.name); });

// A first window writes a page and an alarm; viewAndClose in a second window must then leave both
// files exactly as they were.
TEST_F(NothingLostTest, UnchangedDaysAreNotWrittenAgain) {
    {
        auto window = open();
        select(*window, First);
        type(*window, QStringLiteral("Written once"));
        addAlarm(*window);
        select(*window, Second);
    }
    const FileIdentity page = identityOf(pathOf(First, DiaryExtension));
    const FileIdentity alarms = identityOf(pathOf(First, AlarmExtension));
    ASSERT_FALSE(page.bytes.isEmpty());
    ASSERT_FALSE(alarms.bytes.isEmpty());
    viewAndClose();
    EXPECT_EQ(identityOf(pathOf(First, DiaryExtension)), page);
    EXPECT_EQ(identityOf(pathOf(First, AlarmExtension)), alarms);
}

// While the limit holds, leaving the day fails: the selection returns to First, the page keeps its
// words, a "File too large" message was shown and saveAll reports failure.
TEST_F(NothingLostTest, AFailedSaveKeepsTheDayAndItsWords) {
    auto window = open();
    select(*window, First);
    type(*window, QStringLiteral("Words that must not be lost"));
    {
        const FileSizeLimit full(16);
        select(*window, Second);
        EXPECT_EQ(window->calendar()->selectedDate(), First);
        EXPECT_EQ(window->shownDay().date, First);
        EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Words that must not be lost"));
        EXPECT_TRUE(answered(QStringLiteral("File too large")));
        EXPECT_FALSE(window->saveAll());
    }
    // Once the limit's scope has ended, leaving the day succeeds and the words reach the file.
    select(*window, Second);
    const UnwrappedDayFile page = unwrapDayFile(pathOf(First, DiaryExtension), Password);
    ASSERT_EQ(page.outcome, UnwrappedDayFile::Outcome::Loaded);
    EXPECT_TRUE(page.body.contains("Words that must not be lost"));
}

// The first round answers No to leaving, so the window stays open with the page unchanged; the
// second answers Yes and the window closes as rejected.
TEST_F(NothingLostTest, ExitAfterAFailedSaveOffersToStayOrLeave) {
    auto window = open();
    select(*window, First);
    type(*window, QStringLiteral("Unsaved"));
    const FileSizeLimit full(16);
    // Exit? Yes. The save fails (OK). Leave anyway? No.
    MessageBox::setNextAnswers({true, true, false});
    window->reject();
    EXPECT_TRUE(answered(QStringLiteral("Leave Orendel anyway")));
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Unsaved"));

    // Yes, save fails, Leave anyway? Yes: the window ends.
    MessageBox::setNextAnswers({true, true, true});
    window->reject();
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(NothingLostTest, AClearedPageThatCannotBeDeletedIsReported) {
    {
        auto window = open();
        select(*window, First);
        type(*window, QStringLiteral("To be cleared"));
        select(*window, Second);
    }
    const QString path = pathOf(First, DiaryExtension);
    auto window = open();
    select(*window, First);
    window->editor()->selectAll();
    QTest::keyClick(window->editor(), Qt::Key_Delete);
    // A file in a directory that cannot be changed cannot be deleted; as root,
    // permissions do not bite, so the file is held by a name that is a directory.
    ASSERT_TRUE(QFile::remove(path));
    // The path becomes a directory holding an entry, so removing the cleared page's file fails and
    // the window must keep the day and report it.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/held")));
    select(*window, Second);
    EXPECT_EQ(window->shownDay().date, First);
    EXPECT_TRUE(answered(QStringLiteral("Could not delete")));
}

} // namespace orendel
