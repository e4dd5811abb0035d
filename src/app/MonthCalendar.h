// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCalendarWidget>
#include <QDate>

namespace orendel {

// The month calendar that chooses the day on screen. It shows one month at a
// time with a grey title bar; days of that month that hold records are bold.
// Scrolling to another month moves the selection to the same day there, so
// that the day on screen always belongs to the month shown.
class MonthCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    // The first and the last day of the month shown.
    QDate firstVisibleDay() const;
    QDate lastVisibleDay() const;

    // Bit d - 1 set: day d of the month shown is bold. Days of the
    // neighbouring months are never bold.
    void setDayMarks(quint32 mask);
    quint32 dayMarks() const { return m_marks; }

private:
    void followPage(int year, int month);

    quint32 m_marks = 0;
};

} // namespace orendel
