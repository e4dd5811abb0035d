// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AlarmNotice.h"
#include "AlarmTable.h"
#include "core/Clock.h"

#include <QStringList>

#include <optional>

namespace orendel {

// The once-a-second alarm check of the main window. It reads the time, gives
// the clock text, and finds the shown day's alarm whose time is this second:
// when that alarm's committed value is active, it is due. An alarm is due at
// most once in its second, however many ticks land in it.
class AlarmCheck {
public:
    struct Tick {
        QString clockText;
        std::optional<AlarmNotice> due;
    };

    explicit AlarmCheck(Clock clock = Clock());

    // `keys` are the alarm list's times in list order; `committed` holds their
    // values as last committed.
    Tick check(const QStringList& keys, const AlarmTable& committed);

    const Clock& clock() const { return m_clock; }

private:
    std::optional<AlarmNotice> dueAlarm(const QStringList& keys, const AlarmTable& committed,
                                        const QDateTime& now) const;

    Clock m_clock;
    // The second in which an alarm last fell due, in seconds since the epoch.
    std::optional<qint64> m_firedSecond;
};

} // namespace orendel
