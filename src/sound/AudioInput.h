// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WaveFormat.h"
#include "core/Result.h"

#include <QByteArrayView>

#include <functional>

namespace orendel {

// The microphone, as the recorder sees it: mono PCM in a given format,
// delivered in chunks of any size on the thread that started it.
class AudioInput {
public:
    using Deliver = std::function<void(QByteArrayView samples)>;

    virtual ~AudioInput() = default;

    // Starts capturing. The failure says in words why nothing is captured
    // (no microphone, no sound server, the device refused the format).
    virtual Result<void> start(const WaveFormat& format, Deliver deliver) = 0;
    // Stops capturing. Before it returns, every sample captured up to now has
    // been delivered; it waits a bounded time for samples still on their way.
    virtual void stop() = 0;
};

} // namespace orendel
