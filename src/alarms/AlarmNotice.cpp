// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmNotice.h"

#include "AlarmValue.h"
#include "core/Clock.h"

namespace orendel {

AlarmNotice AlarmNotice::due(const QString& key, const QString& media, const QString& note) {
    // The caption names the second: key "07:30:00" gives "Alarm active - 07:30:00".
    return {media, note, QStringLiteral("Alarm active - ") + key};
}

AlarmNotice AlarmNotice::test(const QString& key, const QString& media, const QString& note) {
    return {media, note, QStringLiteral("Alarm test - ") + key};
}

AlarmNotice AlarmNotice::clock(const QDateTime& now) {
    // There is no media; the note is the long clock text, and the title is the one isClock
    // compares with.
    return {QString(), Clock::longText(now), ClockTitle.toString()};
}

QString AlarmNotice::shownNote() const {
    return note.isEmpty() ? NoTitle.toString() : note;
}

bool AlarmNotice::isBeepOnly() const {
    return media == AlarmValue::BeepOnly;
}

bool AlarmNotice::isMediaFile() const {
    // Empty media and "Beep Only" both mean there is no file to load.
    return !media.isEmpty() && !isBeepOnly();
}

} // namespace orendel
