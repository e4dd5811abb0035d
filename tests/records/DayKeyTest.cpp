// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/DayKey.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace orendel {

namespace {

QString storeOf(const TempDir& dir) {
    // Store paths end in a slash so file names can be appended directly.
    return dir.path() + QLatin1Char('/');
}

} // namespace

TEST(DayKey, KnownDatesAndBack) {
    struct Case {
        int year, month, day;
        const char* key;
    };
    // The key is the year as four lowercase hex digits, then the month and day as two each, so
    // 2026-12-06 becomes 07ea 0c 06; years from 1 up to 0xFFFF fit.
    const Case cases[] = {
        {2026, 12, 6, "07ea0c06"}, {2002, 3, 15, "07d2030f"},    {1999, 10, 31, "07cf0a1f"},
        {1, 1, 1, "00010101"},     {0xFFFF, 12, 31, "ffff0c1f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeDayKey(c.year, c.month, c.day), QLatin1String(c.key)) << c.key;
        EXPECT_EQ(parseDayKey(QString::fromLatin1(c.key)), QDate(c.year, c.month, c.day)) << c.key;
    }
}

TEST(DayKey, EveryDayOfAMonthSharesTheMonthPrefix) {
    // Because year and month come first, every key of one month shares the same six-character
    // prefix, and January of the next year gets a new one.
    for (int day = 1; day <= 31; ++day)
        EXPECT_TRUE(makeDayKey(2026, 12, day).startsWith(QLatin1String("07ea0c"))) << day;
    EXPECT_TRUE(makeDayKey(2027, 1, 1).startsWith(QLatin1String("07eb01")));
}

TEST(DayKey, RoundTripsEveryDayOverYears) {
    // Every day from 1999 to 2030, leap days included, must give an 8-character key that parses
    // back to the same date.
    for (QDate date(1999, 1, 1); date <= QDate(2030, 12, 31); date = date.addDays(1)) {
        const QString key = makeDayKey(date.year(), date.month(), date.day());
        ASSERT_EQ(key.size(), 8) << date.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(parseDayKey(key), date) << key.toStdString();
    }
}

TEST(DayKey, NumbersThatAreNoDateGiveNoKey) {
    // Dates that do not exist, and years outside 1 to 0xFFFF, give an empty key instead of a
    // malformed one.
    EXPECT_TRUE(makeDayKey(2026, 2, 30).isEmpty());
    EXPECT_TRUE(makeDayKey(2026, 13, 1).isEmpty());
    EXPECT_TRUE(makeDayKey(2026, 0, 1).isEmpty());
    EXPECT_TRUE(makeDayKey(0, 1, 1).isEmpty());
    EXPECT_TRUE(makeDayKey(-1, 1, 1).isEmpty());
    EXPECT_TRUE(makeDayKey(0x10000, 1, 1).isEmpty());
}

TEST(DayKey, ParseTakesUpperCaseDigits) {
    // Upper-case hex digits are accepted even though makeDayKey writes them in lower case.
    EXPECT_EQ(parseDayKey(u"07EA0C06"), QDate(2026, 12, 6));
}

TEST(DayKey, ParseRefusesNamesThatAreNoKey) {
    // The names refused here are a wrong length, an extension, a non-hex character, a space, sign
    // or dash in place of a digit, month 13 or 0, day 0, February 30, year 0, and full-width
    // digits.
    const char16_t* const names[] = {
        u"",
        u"07ea0c0",
        u"07ea0c066",
        u"07ea0c06.dia",
        u"07ea0c0g",
        u" 7ea0c06",
        u"+7ea0c06",
        u"-7ea0c06",
        u"07ea0c-6",
        u"07ea0x06",
        u"07ea0d06",
        u"07ea0006",
        u"07ea0c00",
        u"07ea0230",
        u"00000101",
        u"07ea0c\uff10\uff16", // full-width digits
        u"Orendel.",
    };
    for (const char16_t* name : names)
        EXPECT_FALSE(parseDayKey(name)) << QString::fromUtf16(name).toStdString();
}

TEST(DayKey, FilePathIsStoreKeyAndExtension) {
    // The path is the store, the key and the extension joined with nothing added, so the store
    // must end in a slash.
    EXPECT_EQ(dayFilePath(QStringLiteral("/data/User/"), u"07ea0c06", DiaryExtension),
              QStringLiteral("/data/User/07ea0c06.dia"));
    EXPECT_EQ(dayFilePath(QStringLiteral("/data/User/"), u"07ea0c06", SoundExtension),
              QStringLiteral("/data/User/07ea0c06.rec"));
    EXPECT_EQ(dayFilePath(QStringLiteral("/data/User/"), u"07ea0c06", AlarmExtension),
              QStringLiteral("/data/User/07ea0c06.alm"));
}

TEST(DayKey, AnyOfTheThreeDayFilesMakesRecords) {
    const QString key = QStringLiteral("07ea0c06");
    // Each extension is tested in a fresh folder, so any one of the three day files on its own is
    // enough.
    for (QStringView extension : {DiaryExtension, SoundExtension, AlarmExtension}) {
        TempDir dir;
        EXPECT_FALSE(dayHasRecords(storeOf(dir), key));
        dir.write(key + extension.toString(), "x");
        EXPECT_TRUE(dayHasRecords(storeOf(dir), key)) << extension.toString().toStdString();
    }
}

TEST(DayKey, OtherFilesAreNoRecordsOfTheDay) {
    TempDir dir;
    // A file of another day, another extension, an extension with no key, and the settings file
    // are not counted; an empty key matches nothing either.
    for (const char* name : {"07ea0c07.dia", "07ea0c06.tmp", "rec.tmp", "Orendel.cfg", ".dia"})
        dir.write(QLatin1String(name), "x");
    EXPECT_FALSE(dayHasRecords(storeOf(dir), u"07ea0c06"));
    EXPECT_FALSE(dayHasRecords(storeOf(dir), u""));
}

} // namespace orendel
