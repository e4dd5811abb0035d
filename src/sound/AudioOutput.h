// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WaveFormat.h"
#include "core/Result.h"

#include <QByteArrayView>

#include <functional>

namespace orendel {

// The speaker, as the player sees it: one stretch of PCM samples played at a
// time, which can be paused, resumed and dropped.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Opens the device for sounds of `format`; the failure says why in words.
    virtual Result<void> open(const WaveFormat& format) = 0;
    virtual void close() = 0;

    // Drops whatever plays and plays `samples` from their start. The bytes
    // must stay valid until the next play(), reset() or close().
    virtual Result<void> play(QByteArrayView samples) = 0;
    // Drops whatever plays; the finished callback is not called for it.
    virtual void reset() = 0;
    virtual void pause() = 0;
    virtual Result<void> resume() = 0;
    // Bytes of the current stretch played so far.
    virtual qint64 bytesPlayed() const = 0;

    // Called on the thread that plays when a stretch has played to its end.
    std::function<void()> finished;
};

} // namespace orendel
