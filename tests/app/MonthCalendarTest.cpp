// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MonthCalendar.h"

#include <QSignalSpy>
#include <QTextCharFormat>

#include <gtest/gtest.h>

namespace orendel {

TEST(MonthCalendar, MarksBoldOnlyTheDaysOfTheMonthShown) {
    MonthCalendar calendar;
    calendar.setSelectedDate(QDate(2027, 2, 10));
    // Bits for 1, 14 and 28 February; bits 28..31 name no February day.
    calendar.setDayMarks((1u << 0) | (1u << 13) | (1u << 27) | (1u << 30));
    const auto isBold = [&](QDate date) {
        return calendar.dateTextFormat(date).fontWeight() == QFont::Bold;
    };
    EXPECT_TRUE(isBold(QDate(2027, 2, 1)));
    EXPECT_TRUE(isBold(QDate(2027, 2, 14)));
    EXPECT_TRUE(isBold(QDate(2027, 2, 28)));
    EXPECT_FALSE(isBold(QDate(2027, 2, 2)));
    EXPECT_FALSE(isBold(QDate(2027, 3, 3)));
    EXPECT_FALSE(isBold(QDate(2027, 1, 31)));

    // A second call replaces the marks: the 14th loses its bold and the 2nd gains it.
    calendar.setDayMarks(1u << 1);
    EXPECT_FALSE(isBold(QDate(2027, 2, 14)));
    EXPECT_TRUE(isBold(QDate(2027, 2, 2)));
}

// From 31 January the next month has no 31st, so the selection lands on 28 February with one
// selectionChanged, and the visible range becomes all of February.
TEST(MonthCalendar, ScrollingTheMonthMovesTheSelectionThere) {
    MonthCalendar calendar;
    calendar.setSelectedDate(QDate(2027, 1, 31));
    QSignalSpy changed(&calendar, &QCalendarWidget::selectionChanged);
    calendar.showNextMonth();
    EXPECT_EQ(calendar.selectedDate(), QDate(2027, 2, 28));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(calendar.firstVisibleDay(), QDate(2027, 2, 1));
    EXPECT_EQ(calendar.lastVisibleDay(), QDate(2027, 2, 28));
}

} // namespace orendel
