// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/AudioOutput.h"

#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QObject>

#include <memory>

namespace orendel {

// The default speaker through Qt Multimedia (PulseAudio underneath). The sink
// pulls the samples from a buffer over the player's own bytes, so nothing is
// copied however long the sound is. The sink's own progress figure stands
// still once it has taken in a short sound, so progress is the time played
// (pauses left out) at the sound's byte rate.
class QtAudioOutput : public QObject, public AudioOutput {
    Q_OBJECT

public:
    explicit QtAudioOutput(QObject* parent = nullptr);
    ~QtAudioOutput() override;

    Result<void> open(const WaveFormat& format) override;
    void close() override;
    Result<void> play(QByteArrayView samples) override;
    void reset() override;
    void pause() override;
    Result<void> resume() override;
    qint64 bytesPlayed() const override;

private:
    void onStateChanged(QAudio::State state);

    std::unique_ptr<QAudioSink> m_sink;
    QBuffer m_buffer;
    qint64 m_bytesPerSecond = 0;
    qint64 m_length = 0;
    // Time played before the last pause, and since the last start or resume.
    qint64 m_playedMs = 0;
    QElapsedTimer m_clock;
    bool m_ended = false;
};

} // namespace orendel
