// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/AudioInput.h"

#include <QAudioSource>
#include <QObject>

#include <memory>

namespace orendel {

// The default microphone through Qt Multimedia (PulseAudio underneath), read
// in pull mode: the source's device is read whenever it has samples.
class QtAudioInput : public QObject, public AudioInput {
    Q_OBJECT

public:
    // Tries to open the microphone this often before giving up.
    static constexpr int OpenAttempts = 3;
    // After a stop, samples still on their way are waited for this long.
    static constexpr int DrainMs = 150;

    explicit QtAudioInput(QObject* parent = nullptr);
    ~QtAudioInput() override;

    Result<void> start(const WaveFormat& format, Deliver deliver) override;
    void stop() override;

private:
    void deliverAvailable();

    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_device = nullptr;
    Deliver m_deliver;
};

} // namespace orendel
