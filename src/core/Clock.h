// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace orendel {

// Where the program reads the local time, and the two ways it writes it.
// Tests give it a source of their own so that they set the time instead of
// waiting for it.
class Clock {
public:
    using Source = std::function<QDateTime()>;

    // The system's local time.
    Clock();
    explicit Clock(Source source);

    QDateTime now() const { return m_source(); }

    // "Dec 06, 2026 07:30:00": the main window's clock text, in English
    // whatever the locale.
    static QString shortText(const QDateTime& time);
    // "Sunday, December 06, 2026 07:30:00": the Clock window's text.
    static QString longText(const QDateTime& time);

private:
    Source m_source;
};

} // namespace orendel
