// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/DayStore.h"

#include "alarms/AlarmFile.h"
#include "core/Scramble.h"
#include "records/DayFile.h"
#include "records/DayKey.h"

#include "TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orendel {

namespace {

const QByteArray Password = "Secret-7";
const QDate Day1(2026, 12, 6);
// This is the key of Day1.
const QString Key = QStringLiteral("07ea0c06");

AlarmTable oneAlarm(const QString& note = QStringLiteral("Dentist")) {
    AlarmTable table;
    // The time is the key, and the text starts with the active line before the note.
    table.insert(QStringLiteral("07:30:00"), QStringLiteral("<Alarm is active>\r\n") + note);
    return table;
}

// The buffer is taken by value and scrambled in place, so the caller's plain bytes stay as they
// were.
QByteArray scrambled(QByteArray plain) {
    scrambleBuffer(plain);
    return plain;
}

class DayStoreTest : public testing::Test {
protected:
    // dir is declared before store, so the folder exists by the time the store is built from its
    // path.
    DayStoreTest() : store(dir.path() + QLatin1Char('/'), Password) {}

    QString path(const QString& extension) const { return dir.filePath(Key + extension); }
    QByteArray bytes(const QString& extension) const { return dir.read(Key + extension); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }

    TempDir dir;
    DayStore store;
};

} // namespace

TEST_F(DayStoreTest, LoadTellsHowEachRecordWasFound) {
    struct Case {
        const char* name;
        QByteArray page;   // wrapped file bytes, or empty for none
        QByteArray alarms; // file bytes, or empty for none
        RecordState pageState;
        RecordState alarmState;
    };
    const QByteArray good = wrapDayBytes("{\\rtf1 Dear diary}", Password).value();
    const QByteArray foreign = wrapDayBytes("{\\rtf1 Not yours}", "Other").value();
    const QByteArray alarms = scrambled(AlarmFile::serialize(oneAlarm()));
    const Case cases[] = {
        {"no files", {}, {}, RecordState::Missing, RecordState::Missing},
        {"both whole", good, alarms, RecordState::Loaded, RecordState::Loaded},
        {"page of another password", foreign, {}, RecordState::Foreign, RecordState::Missing},
        {"alarm file cut", {}, alarms.chopped(2), RecordState::Missing, RecordState::Damaged},
        {"alarm file with junk after it",
         {},
         alarms + "junk",
         RecordState::Missing,
         RecordState::Damaged},
    };
    for (const Case& c : cases) {
        // The folder is emptied and made again for each case, so one case's files do not carry
        // over into the next.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        if (!c.page.isEmpty())
            dir.write(Key + QStringLiteral(".dia"), c.page);
        if (!c.alarms.isEmpty())
            dir.write(Key + QStringLiteral(".alm"), c.alarms);
        const Day day = store.load(Day1);
        EXPECT_EQ(day.key, Key) << c.name;
        EXPECT_EQ(day.page.state, c.pageState) << c.name;
        EXPECT_EQ(day.alarms.state, c.alarmState) << c.name;
        // A problem text is expected exactly when the alarm file is Damaged, whether it was cut
        // short or has junk after its end.
        EXPECT_EQ(day.alarms.problem.isEmpty(), c.alarmState != RecordState::Damaged) << c.name;
    }
}

TEST_F(DayStoreTest, UnreadableFilesAreNeverWritten) {
    // Directories where the files should be: they exist and cannot be read.
    ASSERT_TRUE(QDir(dir.path()).mkdir(Key + QStringLiteral(".dia")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(Key + QStringLiteral(".alm")));
    Day day = store.load(Day1);
    EXPECT_EQ(day.page.state, RecordState::Unreadable);
    EXPECT_EQ(day.alarms.state, RecordState::Unreadable);
    EXPECT_FALSE(day.alarms.problem.isEmpty());

    // Both saves fail, the alarm error says the file was "left as it is", and the folders remain
    // in place.
    const Result<void> page = store.save(day, {QByteArray("{\\rtf1 new}"), std::nullopt});
    const Result<void> alarms = store.save(day, {std::nullopt, AlarmTable{}});
    EXPECT_FALSE(page);
    EXPECT_FALSE(alarms);
    EXPECT_TRUE(alarms.error().contains(QStringLiteral("left as it is")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral(".dia"))).isDir());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral(".alm"))).isDir());
}

TEST_F(DayStoreTest, AForeignPageIsNeitherReplacedNorDeleted) {
    const QByteArray foreign = wrapDayBytes("{\\rtf1 Not yours}", "Other").value();
    dir.write(Key + QStringLiteral(".dia"), foreign);
    Day day = store.load(Day1);
    // A page under another password is kept both when an empty page would delete it and when a new
    // page would replace it.
    EXPECT_FALSE(store.save(day, {QByteArray(), std::nullopt}));
    EXPECT_FALSE(store.save(day, {QByteArray("{\\rtf1 mine}"), std::nullopt}));
    EXPECT_EQ(bytes(QStringLiteral(".dia")), foreign);
}

TEST_F(DayStoreTest, OnlyChangedPartsAreWrittenAndEmptyOnesDeleted) {
    Day day = store.load(Day1);
    // A successful save also updates the states held in the Day, not only the files on disk.
    ASSERT_TRUE(store.save(day, {QByteArray("{\\rtf1 Dear diary}"), oneAlarm()}));
    EXPECT_EQ(day.page.state, RecordState::Loaded);
    EXPECT_EQ(day.alarms.state, RecordState::Loaded);
    const UnwrappedDayFile page = unwrapDayFile(path(QStringLiteral(".dia")), Password);
    EXPECT_EQ(page.body, QByteArray("{\\rtf1 Dear diary}"));
    const QByteArray alarmsBefore = bytes(QStringLiteral(".alm"));

    // Changing the page leaves the alarm file alone, and the other way round.
    ASSERT_TRUE(store.save(day, {QByteArray("{\\rtf1 Changed}"), std::nullopt}));
    EXPECT_EQ(bytes(QStringLiteral(".alm")), alarmsBefore);
    // An empty alarm table deletes the alarm file and marks the record Missing.
    ASSERT_TRUE(store.save(day, {std::nullopt, AlarmTable{}}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".alm"))));
    EXPECT_EQ(day.alarms.state, RecordState::Missing);
    EXPECT_EQ(unwrapDayFile(path(QStringLiteral(".dia")), Password).body, "{\\rtf1 Changed}");

    // An empty page deletes the diary file in turn, leaving the folder with no files.
    ASSERT_TRUE(store.save(day, {QByteArray(), std::nullopt}));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(day.page.state, RecordState::Missing);
}

TEST_F(DayStoreTest, ADamagedFileIsKeptBesideBeforeItIsReplaced) {
    const QByteArray damaged = scrambled(AlarmFile::serialize(oneAlarm()).chopped(3));
    dir.write(Key + QStringLiteral(".alm"), damaged);
    Day day = store.load(Day1);
    ASSERT_EQ(day.alarms.state, RecordState::Damaged);

    QStringList kept;
    // kept receives the path of the copy that was set aside, which holds the damaged bytes
    // unchanged.
    ASSERT_TRUE(store.save(day, {std::nullopt, oneAlarm(QStringLiteral("Rewritten"))}, &kept));
    ASSERT_EQ(kept, QStringList{path(QStringLiteral(".alm.damaged"))});
    EXPECT_EQ(dir.read(Key + QStringLiteral(".alm.damaged")), damaged);
    EXPECT_EQ(day.alarms.state, RecordState::Loaded);
    EXPECT_EQ(store.load(Day1).alarms.content, oneAlarm(QStringLiteral("Rewritten")));
    // The kept original is no day file.
    EXPECT_EQ(store.monthMarks(2026, 12), 1u << 5);
}

TEST_F(DayStoreTest, KeptOriginalsNeverOverwriteEachOther) {
    const QString file = path(QStringLiteral(".dia"));
    // keptOriginalPath only works out a name: the first is ".damaged", then "-2", "-3" and so on
    // for the first suffix not yet taken; the test creates each file itself before asking again.
    EXPECT_EQ(DayStore::keptOriginalPath(file), file + QStringLiteral(".damaged"));
    dir.write(Key + QStringLiteral(".dia.damaged"), "first");
    EXPECT_EQ(DayStore::keptOriginalPath(file), file + QStringLiteral(".damaged-2"));
    dir.write(Key + QStringLiteral(".dia.damaged-2"), "second");
    EXPECT_EQ(DayStore::keptOriginalPath(file), file + QStringLiteral(".damaged-3"));
}

TEST_F(DayStoreTest, MonthMarksCoverEveryKindOfRecordAndOnlyThatMonth) {
    const struct {
        QDate date;
        const char* extension;
    } records[] = {
        {{2027, 2, 1}, ".dia"},  {{2027, 2, 14}, ".rec"}, {{2027, 2, 28}, ".alm"},
        {{2027, 1, 31}, ".dia"}, {{2027, 3, 1}, ".dia"},
    };
    for (const auto& r : records) {
        const QString key = makeDayKey(r.date.year(), r.date.month(), r.date.day());
        dir.write(key + QLatin1String(r.extension), "x");
    }
    // Day n sets bit n-1, so February 1, 14 and 28 give bits 0, 13 and 27; January 31 gives bit
    // 30, and the March file counts for neither month.
    EXPECT_EQ(store.monthMarks(2027, 2), (1u << 0) | (1u << 13) | (1u << 27));
    EXPECT_EQ(store.monthMarks(2027, 1), 1u << 30);
    EXPECT_EQ(store.monthMarks(2027, 4), 0u);
}

} // namespace orendel
