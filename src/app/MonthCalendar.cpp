// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonthCalendar.h"

#include <QTextCharFormat>

#include <algorithm>

namespace orendel {

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setVerticalHeaderFormat(NoVerticalHeader);
    setHorizontalHeaderFormat(SingleLetterDayNames);
    setGridVisible(false);
    // Every weekday in the same ink; the title in black on grey.
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    // Saturday and Sunday are reset to black because QCalendarWidget draws weekend names and days
    // in red by default; the other weekdays already use the plain ink.
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        setWeekdayTextFormat(day, plain);
    setStyleSheet(QStringLiteral(
        "#qt_calendar_navigationbar { background-color: rgb(150,150,150); }"
        "#qt_calendar_navigationbar QToolButton { color: black; background: transparent; }"));
    // A change of month moves the selection with it, so selectedDate() always lies in the month
    // shown and the day on screen follows the page.
    connect(this, &QCalendarWidget::currentPageChanged, this, &MonthCalendar::followPage);
}

QDate MonthCalendar::firstVisibleDay() const {
    return QDate(yearShown(), monthShown(), 1);
}

QDate MonthCalendar::lastVisibleDay() const {
    const QDate first = firstVisibleDay();
    return first.addDays(first.daysInMonth() - 1);
}

void MonthCalendar::setDayMarks(quint32 mask) {
    m_marks = mask;
    // A null QDate clears every per-date format, so bold days from an earlier month or mask do not
    // linger before the new marks are laid.
    setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QDate first = firstVisibleDay();
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        // Bit day - 1 marks day d: mask 0b101 bolds days 1 and 3. Bits beyond the month's length
        // are never read; bit 30 counts only in 31-day months.
        if (mask & (1u << (day - 1)))
            setDateTextFormat(first.addDays(day - 1), bold);
    }
}

void MonthCalendar::followPage(int year, int month) {
    const QDate selected = selectedDate();
    // When the selection is already in this month, for example because setSelectedDate itself
    // turned the page, nothing is re-selected.
    if (selected.year() == year && selected.month() == month)
        return;
    // The day is clamped to the new month's length: 31 January scrolled to February 2023 selects
    // 28 February.
    const int day = std::min(selected.day(), QDate(year, month, 1).daysInMonth());
    setSelectedDate(QDate(year, month, day));
}

} // namespace orendel
