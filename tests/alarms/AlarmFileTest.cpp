// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/AlarmFile.h"

#include "TempDir.h"
#include "Unscrambled.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

namespace orendel {

using namespace Qt::StringLiterals;

// Declared in orendel, beside AlarmTable::Entry, so gtest finds it by argument lookup and prints
// failing entries as key and value.
void PrintTo(const AlarmTable::Entry& entry, std::ostream* out) {
    *out << '{' << entry.key.toStdString() << " -> " << entry.value.toStdString() << '}';
}

namespace {

using Entries = QList<AlarmTable::Entry>;

// The entries of the fixture files (see tests/data/alarms/README.md).
const AlarmTable::Entry Dentist{u"07:30:00"_s, u"Beep Only<Alarm is active>\r\nDentist"_s};
// An active alarm whose note is empty: the value ends with the line break.
const AlarmTable::Entry Noon{u"12:00:00"_s, u"<Alarm is active>\r\n"_s};

AlarmTable tableOf(const Entries& entries) {
    AlarmTable table;
    for (const AlarmTable::Entry& entry : entries)
        table.insert(entry.key, entry.value);
    return table;
}

// Entries sorted by key, so that tables can be compared whatever their order.
Entries sortedEntries(const AlarmTable& table) {
    Entries entries;
    for (const QString& key : table.keys())
        entries.append({key, *table.value(key)});
    return entries;
}

// Orders expected lists the same way sortedEntries orders the read ones.
bool byKey(const AlarmTable::Entry& a, const AlarmTable::Entry& b) {
    return a.key < b.key;
}

// Gives each test an empty temporary directory; path() and stored() name and read the one alarm
// file inside it.
class AlarmFileOnDisk : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(u"07ea0c06.alm"_s); }
    QByteArray stored() const { return dir.read(u"07ea0c06.alm"_s); }
    // Reads a file from the test data's alarms folder.
    QByteArray fixture(const QString& name) const { return readTestData(u"alarms/"_s + name); }

    TempDir dir;
};

} // namespace

// A two-byte count of 1 (low byte first), then the key after its length byte 8 and the value after
// its length byte 0x13, that is 19 characters; compared as hex so a mismatch prints readable
// bytes.
TEST(AlarmFileBytes, NewAlarmIsStoredByteForByte) {
    const AlarmTable table = tableOf({{u"07:30:00"_s, u"<Alarm is active>\r\n"_s}});
    const QByteArray expected = QByteArray::fromHex("0100 08") + "07:30:00" +
                                QByteArray::fromHex("13") + "<Alarm is active>\r\n";
    EXPECT_EQ(AlarmFile::serialize(table).toHex(' '), expected.toHex(' '));
}

TEST(AlarmFileBytes, EntriesAreWrittenInBucketOrder) {
    // "23:59:59" is in bucket 16, "00:00:00" in bucket 2: bucket order, not
    // the order of insertion, decides.
    const AlarmTable table =
        tableOf({{u"23:59:59"_s, u"\r\nlate"_s}, {u"00:00:00"_s, u"\r\nearly"_s}});
    // The literals are split after each "\x08" because a hex escape would swallow the digits that
    // follow; the value lengths are 7 for "\r\nearly" and 6 for "\r\nlate".
    const QByteArray expected = QByteArray::fromHex("0200") +
                                "\x08"
                                "00:00:00"
                                "\x07\r\nearly" +
                                "\x08"
                                "23:59:59"
                                "\x06\r\nlate";
    EXPECT_EQ(AlarmFile::serialize(table), expected);
}

// A count of 3 with 23:59:59 given twice: the later value "c" is kept, and keys need not arrive in
// order.
TEST(AlarmFileBytes, ReadsAnyOrderAndTheLastDuplicateWins) {
    const QByteArray bytes = QByteArray::fromHex("0300") +
                             "\x08"
                             "23:59:59"
                             "\x01"
                             "a" +
                             "\x08"
                             "00:00:00"
                             "\x01"
                             "b" +
                             "\x08"
                             "23:59:59"
                             "\x01"
                             "c";
    EXPECT_EQ(sortedEntries(AlarmFile::parse(bytes).table),
              (Entries{{u"00:00:00"_s, u"b"_s}, {u"23:59:59"_s, u"c"_s}}));
}

// The two-byte field 0xffff is followed by a four-byte count of 1, so only the first of the two
// entries that follow is read.
TEST(AlarmFileBytes, LongCountFormIsRead) {
    const QByteArray bytes = QByteArray::fromHex("ffff 01000000") +
                             "\x08"
                             "07:30:00"
                             "\x01"
                             "a" +
                             "\x08"
                             "08:00:00"
                             "\x01"
                             "b";
    EXPECT_EQ(sortedEntries(AlarmFile::parse(bytes).table), (Entries{{u"07:30:00"_s, u"a"_s}}));
}

// good is Dentist serialized; each case names what must be kept, and only the exact good bytes may
// read without damage.
TEST(AlarmFileBytes, EntriesThatAreNotWholeAlarmsAreDamage) {
    const QByteArray good = AlarmFile::serialize(tableOf({Dentist}));
    const struct {
        const char* name;
        QByteArray bytes;
        Entries kept;
    } cases[] = {
        {"whole", good, {Dentist}},
        {"bytes after the last alarm", good + "junk", {Dentist}},
        {"key that is not a time",
         QByteArray::fromHex("0200") +
             "\x05"
             "bad:k"
             "\x01"
             "v" +
             good.mid(2),
         {Dentist}},
        {"time out of range",
         QByteArray::fromHex("0100") + "\x08"
                                       "25:61:00"
                                       "\x01"
                                       "v",
         {}},
        {"empty file", QByteArray(), {}},
    };
    for (const auto& c : cases) {
        const AlarmFile::Reading reading = AlarmFile::parse(c.bytes);
        EXPECT_EQ(sortedEntries(reading.table), c.kept) << c.name;
        // Damage is reported exactly when the bytes differ from good, including trailing junk and
        // the empty file.
        EXPECT_EQ(reading.damage.isEmpty(), c.bytes == good) << c.name;
    }
}

// A note with an empty line, non-ASCII paths and text including a character outside the Basic
// Multilingual Plane, and a 300-character value longer than 255; every one must come back
// unchanged.
TEST(AlarmFileBytes, NotesSurviveWholeAndNonAsciiTextIsWrittenWide) {
    const Entries entries = {
        {u"06:00:00"_s, u"Beep Only\r\nfirst line\r\n\r\nthird line\r\n"_s},
        {u"07:15:00"_s, u"/home/j\u00fcrgen/M\u00fcsik/wake.ogg<Alarm is active>\r\n"
                        u"Zahnarzt \u00e4 \u65e5\u8a18 \U0001F600"_s},
        {u"08:45:00"_s, QString(300, u'n')},
    };
    const QByteArray bytes = AlarmFile::serialize(tableOf(entries));
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("fffeff"))) << "wide form expected";
    EXPECT_EQ(sortedEntries(AlarmFile::parse(bytes).table), entries);
}

TEST(AlarmFileBytes, TruncationKeepsTheEntriesThatAreWhole) {
    const AlarmTable table = tableOf({Dentist, Noon});
    const QByteArray whole = AlarmFile::serialize(table);
    // The order the entries were written in, which is bucket order, not key order, so the byte
    // offsets below follow it.
    const Entries writtenOrder = table.entries();
    // Count, then each entry's two strings: 2 + (1 + 8) + (1 + n).
    const qsizetype firstEnd = 2 + 9 + 1 + writtenOrder[0].value.size();
    ASSERT_EQ(whole.size(), firstEnd + 9 + 1 + writtenOrder[1].value.size());
    // Every cut from 0 to the full length: the first entry appears only once all its bytes are
    // present, the second only at the full length, and every shorter cut reports damage.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        Entries expected;
        if (cut >= firstEnd)
            expected.append(writtenOrder[0]);
        if (cut == whole.size())
            expected.append(writtenOrder[1]);
        std::sort(expected.begin(), expected.end(), byKey);
        const AlarmFile::Reading reading = AlarmFile::parse(whole.left(cut));
        EXPECT_EQ(sortedEntries(reading.table), expected) << "cut " << cut;
        EXPECT_EQ(reading.damage.isEmpty(), cut == whole.size()) << "cut " << cut;
    }
}

// The stored bytes are the serialized table scrambled as a whole, and they load back to the same
// two alarms.
TEST_F(AlarmFileOnDisk, SavedFileIsScrambledWholeAndLoadsBack) {
    const AlarmTable table = tableOf({Dentist, Noon});
    ASSERT_TRUE(AlarmFile::save(path(), table));
    EXPECT_EQ(unscrambled(stored()), AlarmFile::serialize(table));
    // Neither the group nor others may read the saved file.
    EXPECT_FALSE(QFileInfo(path()).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther));

    const Result<AlarmFile::Reading> loaded = AlarmFile::load(path());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sortedEntries(loaded.value().table), (Entries{Dentist, Noon}));
}

// The fixture is read as stored, and keys() returns the times in order.
TEST_F(AlarmFileOnDisk, ReadsAStoredFile) {
    dir.write(u"07ea0c06.alm"_s, fixture(u"two_alarms.alm"_s));
    const Result<AlarmFile::Reading> loaded = AlarmFile::load(path());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sortedEntries(loaded.value().table), (Entries{Dentist, Noon}));
    EXPECT_EQ(loaded.value().table.keys(), (QStringList{u"07:30:00"_s, u"12:00:00"_s}));
}

// Each broken fixture yields the entries that are whole, reports damage, and the file on disk
// keeps its bytes.
TEST_F(AlarmFileOnDisk, DamagedFilesLoadWhatIsWholeAndStayAsTheyWere) {
    const std::pair<const char16_t*, Entries> cases[] = {
        {u"broken_count_too_large.alm", {Dentist, Noon}},
        {u"broken_huge_count.alm", {Dentist, Noon}},
        {u"broken_huge_string_length.alm", {Dentist}},
        {u"broken_huge_wide_length.alm", {Dentist}},
        {u"broken_truncated_value.alm", {Dentist}},
        {u"broken_no_count.alm", {}},
    };
    for (const auto& [name, entries] : cases) {
        const QString fileName = QString::fromUtf16(name);
        const QByteArray bytes = fixture(fileName);
        dir.write(u"07ea0c06.alm"_s, bytes);
        const Result<AlarmFile::Reading> loaded = AlarmFile::load(path());
        ASSERT_TRUE(loaded) << fileName.toStdString();
        EXPECT_EQ(sortedEntries(loaded.value().table), entries) << fileName.toStdString();
        EXPECT_FALSE(loaded.value().damage.isEmpty()) << fileName.toStdString();
        EXPECT_EQ(stored(), bytes) << fileName.toStdString();
    }
}

// A missing file loads as success with an empty table, and loading does not create the file.
TEST_F(AlarmFileOnDisk, MissingFileIsAnEmptyDay) {
    const Result<AlarmFile::Reading> loaded = AlarmFile::load(path());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded.value().table.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path()));
}

// A directory in the file's place makes reading fail, and the error names the file.
TEST_F(AlarmFileOnDisk, UnreadableFileIsAnErrorNotAnEmptyDay) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"07ea0c06.alm"_s));
    const Result<AlarmFile::Reading> loaded = AlarmFile::load(path());
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(loaded.error().contains(u"07ea0c06.alm"_s));
}

// Saving an empty table deletes the file; a second save with nothing to delete still succeeds.
TEST_F(AlarmFileOnDisk, SavingAnEmptyTableDeletesTheFile) {
    ASSERT_TRUE(AlarmFile::save(path(), tableOf({Noon})));
    ASSERT_TRUE(QFileInfo::exists(path()));
    EXPECT_TRUE(AlarmFile::save(path(), AlarmTable{}));
    EXPECT_FALSE(QFileInfo::exists(path()));
    // Nothing to delete is no failure either.
    EXPECT_TRUE(AlarmFile::save(path(), AlarmTable{}));
    // No file is left behind afterwards, hidden ones included.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The parent folder does not exist, so saving fails and the error names the file.
TEST_F(AlarmFileOnDisk, UnwritableLocationIsReported) {
    const Result<void> status =
        AlarmFile::save(dir.filePath(u"missing/07ea0c06.alm"_s), tableOf({Dentist}));
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.error().contains(u"07ea0c06.alm"_s));
}

} // namespace orendel
