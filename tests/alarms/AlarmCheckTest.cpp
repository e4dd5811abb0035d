// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/AlarmCheck.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace orendel {

using namespace Qt::StringLiterals;

namespace {

// Builds a time on a fixed default date; the milliseconds let a test place ticks at chosen points
// inside one second.
QDateTime at(const char* time, QDate date = QDate(2026, 12, 6)) {
    return QDateTime(date, QTime::fromString(QString::fromLatin1(time), u"HH:mm:ss.zzz"_s));
}

class AlarmCheckTest : public testing::Test {
protected:
    // The shown day's alarms, committed; the list holds their keys in time order.
    void commit(const QString& key, const QString& value) { m_table.insert(key, value); }
    // Moves the fake clock, then runs one check over every committed key in the table's order and
    // keeps only the due notice.
    std::optional<AlarmNotice> tickAt(const char* time) {
        m_clock.set(at(time));
        return m_check.check(m_table.keys(), m_table).due;
    }

    // Declared before m_check, so the clock exists when m_check is built from m_clock.clock().
    FakeClock m_clock{at("00:00:00.000")};
    AlarmCheck m_check{m_clock.clock()};
    AlarmTable m_table;
};

} // namespace

// Ticks 10 ms before, 4 ms into and 1 s after the alarm's second; only the middle one fires.
TEST_F(AlarmCheckTest, ActiveAlarmIsDueInItsSecondOnly) {
    commit(u"07:30:00"_s, u"Beep Only<Alarm is active>\r\nDentist"_s);
    EXPECT_FALSE(tickAt("07:29:59.990"));
    const std::optional<AlarmNotice> due = tickAt("07:30:00.004");
    ASSERT_TRUE(due);
    // The notice holds the text before the marker, the text after the line break, and a caption
    // made from the key.
    EXPECT_EQ(*due, (AlarmNotice{u"Beep Only"_s, u"Dentist"_s, u"Alarm active - 07:30:00"_s}));
    EXPECT_FALSE(tickAt("07:30:01.003"));
}

TEST_F(AlarmCheckTest, ValuesThatDoNotFire) {
    struct Case {
        const char* what;
        QString key;
        QString value;
    };
    // Each case holds one key and the value committed for it, if any.
    const Case cases[] = {
        {"inactive", u"07:30:00"_s, u"Beep Only\r\nDentist"_s},
        // Only what was committed counts: a key without a value never fires.
        {"not committed", u"07:30:00"_s, QString()},
        {"no line break", u"07:30:00"_s, u"Beep Only<Alarm is active>"_s},
        // Keys from a foreign file that are no time of day: they occur in the
        // clock text "Dec 06, 2026 07:30:00" but name no second.
        {"year as key", u"2026"_s, u"<Alarm is active>\r\n"_s},
        {"minute as key", u"30:00"_s, u"<Alarm is active>\r\n"_s},
        {"empty key", QString(), u"<Alarm is active>\r\n"_s},
    };
    for (const Case& c : cases) {
        // Cleared on every pass, so an entry from one case cannot fire in the next.
        m_table.clear();
        // The key list is passed separately from the table, so a key can be listed that has no
        // committed value.
        const QStringList keys{c.key};
        if (!c.value.isNull())
            commit(c.key, c.value);
        m_clock.set(at("07:30:00.000"));
        EXPECT_FALSE(m_check.check(keys, m_table).due) << c.what;
    }
}

// The second tick falls 980 ms later in the same second and must not fire again.
TEST_F(AlarmCheckTest, TwoTicksInOneSecondFireOnce) {
    commit(u"07:30:00"_s, u"<Alarm is active>\r\n"_s);
    EXPECT_TRUE(tickAt("07:30:00.010"));
    EXPECT_FALSE(tickAt("07:30:00.990"));
    // The same time on another day is another second.
    m_clock.set(at("07:30:00.500", QDate(2026, 12, 7)));
    EXPECT_TRUE(m_check.check(m_table.keys(), m_table).due);
}

// Ticks half a second into each second; the third alarm has no marker, so only two notes come
// back.
TEST_F(AlarmCheckTest, EachAlarmFiresInItsOwnSecond) {
    commit(u"07:30:00"_s, u"<Alarm is active>\r\nfirst"_s);
    commit(u"07:30:01"_s, u"<Alarm is active>\r\nsecond"_s);
    commit(u"07:30:02"_s, u"\r\ninactive"_s);
    std::vector<QString> notes;
    for (const char* time : {"07:29:59.500", "07:30:00.500", "07:30:01.500", "07:30:02.500"}) {
        if (const std::optional<AlarmNotice> due = tickAt(time))
            notes.push_back(due->note);
    }
    EXPECT_EQ(notes, (std::vector<QString>{u"first"_s, u"second"_s}));
}

// The default locale is German during the check, yet the month name stays English.
TEST_F(AlarmCheckTest, ClockTextIsEnglishWhateverTheLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_clock.set(at("07:05:09.000", QDate(2026, 3, 6)));
    const QString text = m_check.check({}, m_table).clockText;
    // Restored before the assertion, so tests after this one see the old default whatever the
    // result.
    QLocale::setDefault(previous);
    EXPECT_EQ(text, u"Mar 06, 2026 07:05:09"_s);
}

} // namespace orendel
