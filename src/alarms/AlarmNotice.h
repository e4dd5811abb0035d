// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace orendel {

// What the alarm window shows and plays: the media part ("", "Beep Only" or a
// media file's path), the note on the left and the caption.
struct AlarmNotice {
    static constexpr QStringView NoTitle = u"No Title.";
    static constexpr QStringView ClockTitle = u"Clock";

    QString media;
    QString note;
    QString title;

    // An alarm that fell due at the second `key`.
    static AlarmNotice due(const QString& key, const QString& media, const QString& note);
    // The alarm being edited, tried with the Play button.
    static AlarmNotice test(const QString& key, const QString& media, const QString& note);
    // The Clock window, opened at `now`.
    static AlarmNotice clock(const QDateTime& now);

    // The note as shown: "No Title." for an empty note.
    QString shownNote() const;
    bool isBeepOnly() const;
    // Neither empty nor "Beep Only".
    bool isMediaFile() const;
    bool isClock() const { return title == ClockTitle; }

    friend bool operator==(const AlarmNotice&, const AlarmNotice&) = default;
};

} // namespace orendel
