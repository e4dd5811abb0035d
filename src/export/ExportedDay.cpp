// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportedDay.h"

#include <QLocale>

namespace orendel {

// Builds the time, then the medium when set, then the inactive mark, then the note or "No Title."
// when the note is empty. For example, an inactive alarm with no medium and no note gives
// "07:30:00 (not active): No Title."
QString ExportedAlarm::describe() const {
    QString line = time;
    if (!value.media.isEmpty())
        line += QStringLiteral(", ") + value.media;
    if (!value.active)
        line += QStringLiteral(" (not active)");
    const QString note = value.note.isEmpty() ? QStringLiteral("No Title.") : value.note;
    return line + QStringLiteral(": ") + note;
}

QString ExportedDay::fileStem() const {
    return date.toString(Qt::ISODate);
}

QString ExportedDay::heading() const {
    // The English locale keeps the day and month names the same whatever the system language.
    return QLocale(QLocale::English).toString(date, QStringLiteral("dddd, d MMMM yyyy"));
}

// Minutes are not wrapped into hours: 125 seconds gives "2:05", and 3725 gives "62:05".
QString ExportedDay::soundLength() const {
    return QStringLiteral("%1:%2")
        .arg(soundSeconds / 60)
        .arg(soundSeconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace orendel
