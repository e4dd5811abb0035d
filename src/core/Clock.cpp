// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

#include <QLocale>

namespace orendel {

// Without a source of its own, the clock reads the system's local time on every now().
Clock::Clock() : m_source(&QDateTime::currentDateTime) {}

Clock::Clock(Source source) : m_source(std::move(source)) {}

QString Clock::shortText(const QDateTime& time) {
    // The C locale keeps the month and day names in English whatever the user's locale.
    return QLocale::c().toString(time, QStringLiteral("MMM dd, yyyy HH:mm:ss"));
}

QString Clock::longText(const QDateTime& time) {
    return QLocale::c().toString(time, QStringLiteral("dddd, MMMM dd, yyyy HH:mm:ss"));
}

} // namespace orendel
