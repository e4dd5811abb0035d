// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/AudioInput.h"

#include <QByteArray>

namespace orendel {

// A microphone that captures what the test feeds it, when the test feeds it.
class FakeAudioInput : public AudioInput {
public:
    // The next start fails with this message when it is not empty.
    QString refusal;
    // Delivered by stop(), as samples still on their way at the stop.
    QByteArray onTheWay;

    bool running() const { return static_cast<bool>(m_deliver); }
    const WaveFormat& format() const { return m_format; }

    Result<void> start(const WaveFormat& format, Deliver deliver) override {
        if (!refusal.isEmpty())
            return Result<void>::failure(refusal);
        m_format = format;
        m_deliver = std::move(deliver);
        return Result<void>::success();
    }
    void stop() override {
        if (m_deliver && !onTheWay.isEmpty())
            m_deliver(onTheWay);
        m_deliver = nullptr;
    }
    // Captures `samples`, as the device would in one chunk.
    void feed(const QByteArray& samples) {
        if (m_deliver)
            m_deliver(samples);
    }

private:
    WaveFormat m_format;
    Deliver m_deliver;
};

} // namespace orendel
