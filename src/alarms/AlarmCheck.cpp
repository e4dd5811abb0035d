// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmCheck.h"

#include "AlarmValue.h"

namespace orendel {

AlarmCheck::AlarmCheck(Clock clock) : m_clock(std::move(clock)) {}

AlarmCheck::Tick AlarmCheck::check(const QStringList& keys, const AlarmTable& committed) {
    const QDateTime now = m_clock.now();
    Tick tick{Clock::shortText(now), std::nullopt};
    const qint64 second = now.toSecsSinceEpoch();
    if (m_firedSecond == second)
        return tick;
    tick.due = dueAlarm(keys, committed, now);
    if (tick.due)
        m_firedSecond = second;
    return tick;
}

// Keys are unique, so at most one names this second. A key is compared with
// the whole time of day: a key that is no time never matches a piece of the
// date.
std::optional<AlarmNotice> AlarmCheck::dueAlarm(const QStringList& keys,
                                                const AlarmTable& committed,
                                                const QDateTime& now) const {
    const QString time = now.time().toString(QStringLiteral("HH:mm:ss"));
    if (!keys.contains(time))
        return std::nullopt;
    const QString text = committed.value(time).value_or(QString());
    // A value without CR LF holds no marker, so it never fires.
    if (!text.contains(AlarmValue::Separator))
        return std::nullopt;
    const AlarmValue value = AlarmValue::parse(text);
    if (!value.active)
        return std::nullopt;
    return AlarmNotice::due(time, value.media, value.note);
}

} // namespace orendel
