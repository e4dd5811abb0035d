// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/AlarmTable.h"

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Lists keys in entries() order, which is the order they are written, unlike keys(), which is
// sorted.
QStringList keysInWriteOrder(const AlarmTable& table) {
    QStringList keys;
    for (const AlarmTable::Entry& entry : table.entries())
        keys.append(entry.key);
    return keys;
}

} // namespace

TEST(AlarmTable, BucketsFollowTheSignedCharHash) {
    // Each key with the bucket it must hash to; the comments work the hash out by hand, and an
    // empty key lands in bucket 0.
    const std::pair<QString, int> cases[] = {
        // 'A' = 65; 65 % 17 = 14.
        {QStringLiteral("A"), 14},
        // 65 * 33 + 66 = 2211; 2211 % 17 = 1.
        {QStringLiteral("AB"), 1},
        // h = 1629248798 after the last character.
        {QStringLiteral("07:30:00"), 10},
        // h = 98579701.
        {QStringLiteral("23:59:59"), 16},
        // h = 1175349844.
        {QStringLiteral("00:00:00"), 2},
        // h = 3427055799, past 2^31: h must stay unsigned.
        {QStringLiteral("12:00:00"), 10},
        // UTF-8 C3 A9 taken as -61, -87: h = (2^32 - 61) * 33 - 87 mod 2^32
        // = 4294965196, bucket 9 (unsigned bytes would give 6604, bucket 8).
        {QStringLiteral("\u00e9"), 9},
        {QString(), 0},
    };
    for (const auto& [key, bucket] : cases)
        EXPECT_EQ(AlarmTable::bucketOf(key), bucket) << key.toStdString();
}

TEST(AlarmTable, WriteOrderIsBucketOrderNewestFirst) {
    AlarmTable table;
    // All four keys hold the same short value; only the order of the entries is checked.
    for (const char* key : {"23:59:59", "07:30:00", "00:00:00", "12:00:00"})
        table.insert(QLatin1String(key), QStringLiteral("\r\n"));
    // Buckets 2, 10 (12:00:00 came later, so it leads), 10, 16.
    EXPECT_EQ(keysInWriteOrder(table),
              (QStringList{"00:00:00", "12:00:00", "07:30:00", "23:59:59"}));
    // keys() sorts, whatever the buckets are.
    EXPECT_EQ(table.keys(), (QStringList{"00:00:00", "07:30:00", "12:00:00", "23:59:59"}));
}

// Replacing a value keeps the entry's place; removing it and inserting again puts it at the head
// of its bucket.
TEST(AlarmTable, ReplacingKeepsThePlaceAndReaddingMovesToTheHead) {
    AlarmTable table;
    table.insert(QStringLiteral("07:30:00"), QStringLiteral("first"));
    table.insert(QStringLiteral("12:00:00"), QStringLiteral("second"));
    // 07:30:00 and 12:00:00 share bucket 10; 12:00:00 came later so it leads, and replacing
    // 07:30:00 leaves it second.
    table.insert(QStringLiteral("07:30:00"), QStringLiteral("changed"));
    // A second insert with the same key replaces its value and does not add an entry.
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.entries(),
              (QList<AlarmTable::Entry>{{"12:00:00", "second"}, {"07:30:00", "changed"}}));

    ASSERT_TRUE(table.remove(u"07:30:00"));
    table.insert(QStringLiteral("07:30:00"), QStringLiteral("again"));
    EXPECT_EQ(keysInWriteOrder(table), (QStringList{"07:30:00", "12:00:00"}));
}

TEST(AlarmTable, LookupRemoveAndClear) {
    AlarmTable table;
    EXPECT_TRUE(table.isEmpty());
    // value() on a missing key yields an empty result, and remove() reports false.
    EXPECT_FALSE(table.value(u"07:30:00"));
    EXPECT_FALSE(table.remove(u"07:30:00"));

    table.insert(QStringLiteral("07:30:00"), QStringLiteral("a"));
    table.insert(QStringLiteral("13:00:00"), QStringLiteral("b"));
    EXPECT_EQ(table.value(u"07:30:00"), QStringLiteral("a"));
    // Lookups match whole keys only: "07:30" does not find "07:30:00".
    EXPECT_FALSE(table.value(u"07:30"));

    EXPECT_TRUE(table.remove(u"13:00:00"));
    EXPECT_FALSE(table.value(u"13:00:00"));
    EXPECT_EQ(table.keys(), QStringList{"07:30:00"});
    EXPECT_FALSE(table.isEmpty());

    // clear() empties both the table and its entries.
    table.clear();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.entries().isEmpty());
}

} // namespace orendel
