// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace orendel {

// The parts of a stored alarm value: the media ("", "Beep Only" or a media
// file's path), "<Alarm is active>" when the alarm is active, CR LF, then the
// note, which may hold line breaks of its own.
struct AlarmValue {
    static constexpr QStringView BeepOnly = u"Beep Only";
    static constexpr QStringView ActiveMarker = u"<Alarm is active>";
    static constexpr QStringView Separator = u"\r\n";

    QString media;
    bool active = false;
    QString note;

    // Splits at the first CR LF. A value without one is an active alarm with
    // no media and no note.
    static AlarmValue parse(QStringView text);
    QString text() const;

    bool isBeepOnly() const { return media == BeepOnly; }

    friend bool operator==(const AlarmValue&, const AlarmValue&) = default;
};

} // namespace orendel
