// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"

#include <QDateTime>

namespace orendel {

// A time that stands still until the test sets or moves it. The clocks it
// hands out read it, so they follow every change.
class FakeClock {
public:
    explicit FakeClock(QDateTime now) : m_now(std::move(now)) {}

    void set(const QDateTime& now) { m_now = now; }
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }
    const QDateTime& now() const { return m_now; }

    Clock clock() const {
        return Clock([this] { return m_now; });
    }

private:
    QDateTime m_now;
};

} // namespace orendel
