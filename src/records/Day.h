// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/AlarmTable.h"
#include "sound/WavImage.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace orendel {

// How one record of a day was found when the day was loaded. Foreign and
// Unreadable files are neither shown nor ever written; a Damaged file is
// shown as far as it could be read and written only after the user's edit,
// its original kept beside it first.
enum class RecordState { Missing, Loaded, Damaged, Foreign, Unreadable };

// One part of a day as loaded: what it holds and how it was found. `problem`
// says in words why a part is Damaged or Unreadable.
template <typename Content> struct DayRecord {
    RecordState state = RecordState::Missing;
    Content content{};
    QString problem;

    // The file may be replaced or deleted (after an edit).
    bool writable() const {
        return state != RecordState::Foreign && state != RecordState::Unreadable;
    }
};

// A calendar day's records as DayStore loaded them: the diary page (RTF
// bytes), the alarm table and, once DayStore::loadSound has read it, the
// sound (a Damaged sound holds nothing and its problem is the message shown).
struct Day {
    QDate date;
    QString key;
    DayRecord<QByteArray> page;
    DayRecord<AlarmTable> alarms;
    DayRecord<WavImage> sound;
    bool soundRead = false;
};

} // namespace orendel
