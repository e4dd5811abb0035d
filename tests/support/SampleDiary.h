// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace orendel {

// A small diary written through DayStore into `directory` (which ends in
// '/') under Password:
// - FormattedDay: a page with bold, italic, underlined, coloured, sized and
//   other-face text, a centred paragraph, a bullet list and two pictures;
//   two alarms; a one-second sound.
// - PlainDay: a page of plain text.
// - ForeignDay: a page under another password.
// - DamagedDay: a page cut off before its end, and an alarm list.
// - AlarmDay: alarms only.
class SampleDiary {
public:
    static inline const QByteArray Password = "Secret-7";
    static inline const QDate FormattedDay{2026, 3, 1};
    static inline const QDate PlainDay{2026, 3, 2};
    static inline const QDate ForeignDay{2026, 3, 5};
    static inline const QDate DamagedDay{2026, 4, 10};
    static inline const QDate AlarmDay{2026, 5, 20};
    // The days an export writes, in date order.
    static inline const QList<QDate> ExportedDays{FormattedDay, PlainDay, DamagedDay, AlarmDay};

    // Writes the diary, with its password file.
    static void write(const QString& directory);

    // Words that only the day's own records hold.
    static QStringList wordsOf(QDate day);
    // Words of the page of another password, never to be exported.
    static inline const QString ForeignWords = QStringLiteral("Unseen stranger");
};

} // namespace orendel
