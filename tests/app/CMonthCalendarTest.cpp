/*
 * Checks the month calendar widget in two ways. Day-mark bits become bold dates only within the
 * month shown. Moving to the next month carries the selection along and reports the new visible
 * range.
 */
#include "app/CMonthCalendar.h"

#include <QSignalSpy>
#include <QTextCharFormat>

#include <gtest/gtest.h>

TEST(CMonthCalendar, MarksBoldOnlyTheDaysOfTheMonthShown) {
    CMonthCalendar calendar;
    calendar.setSelectedDate(QDate(2027, 2, 10));
    // Bits for 1, 14 and 28 February; bits 28..31 name no February day.
    calendar.SetDayMarks((1u << 0) | (1u << 13) | (1u << 27) | (1u << 30));
    const auto isBold = [&](QDate date) {
        return calendar.dateTextFormat(date).fontWeight() == QFont::Bold;
    };
    EXPECT_TRUE(isBold(QDate(2027, 2, 1)));
    EXPECT_TRUE(isBold(QDate(2027, 2, 14)));
    EXPECT_TRUE(isBold(QDate(2027, 2, 28)));
    EXPECT_FALSE(isBold(QDate(2027, 2, 2)));
    EXPECT_FALSE(isBold(QDate(2027, 3, 3)));
    EXPECT_FALSE(isBold(QDate(2027, 1, 31)));

    // A new mask replaces the old one: 14 February loses its bold and 2 February gains it.
    calendar.SetDayMarks(1u << 1);
    EXPECT_FALSE(isBold(QDate(2027, 2, 14)));
    EXPECT_TRUE(isBold(QDate(2027, 2, 2)));
}

TEST(CMonthCalendar, ScrollingTheMonthMovesTheSelectionThere) {
    CMonthCalendar calendar;
    calendar.setSelectedDate(QDate(2027, 1, 31));
    QSignalSpy changed(&calendar, &QCalendarWidget::selectionChanged);
    calendar.showNextMonth();
    // February has no 31st, so the selection clamps to 28 February, with a single
    // selectionChanged.
    EXPECT_EQ(calendar.selectedDate(), QDate(2027, 2, 28));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(calendar.FirstVisibleDay(), QDate(2027, 2, 1));
    EXPECT_EQ(calendar.LastVisibleDay(), QDate(2027, 2, 28));
}
