// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AudioOutput.h"
#include "SoundState.h"
#include "WavImage.h"
#include "core/Result.h"

#include <QObject>
#include <QTimer>

namespace orendel {

// Plays the day's loaded sound. Positions are byte offsets into the samples.
// What plays always runs from a start point to the end of the samples; a
// seek replaces it. While playing, a 30 ms timer reports the position and
// stops playback at the end marker.
class Player : public QObject {
    Q_OBJECT

public:
    static constexpr int PositionIntervalMs = 30;

    explicit Player(AudioOutput& output, QObject* parent = nullptr);
    ~Player() override;

    // Opens the output for the sound; on failure no sound is loaded and the
    // message says why ("Audio Open Error:8: ...").
    Result<void> load(const WavImage& sound);
    // Stops and forgets the sound.
    void close();

    bool hasSound() const { return m_loaded; }
    const WavImage& sound() const { return m_sound; }
    qint64 dataSize() const { return m_sound.samples.size(); }
    SoundState state() const { return m_state; }
    qint64 playPosition() const { return m_playPosition; }
    qint64 endMarker() const { return m_endMarker; }
    // Where playback is now.
    qint64 position() const;

    bool play();
    void pause();
    // Stops and rewinds to the start.
    void stop();
    // Moves to `offset`; what plays goes on playing there, a paused player
    // stays paused. Playback starts at the offset rounded down to a multiple
    // of the bits per sample in bytes; the play position keeps it unrounded.
    bool seek(qint64 offset);
    void setEndMarker(qint64 offset);

signals:
    void positionChanged();
    void stateChanged();
    // A sound was loaded or forgotten.
    void soundChanged();

private:
    void setState(SoundState state);
    bool playFromStart();
    bool resumeOutput();
    // The samples from the start point to the end: what plays.
    QByteArrayView fromStart() const;
    void onFinished();
    void onTick();

    AudioOutput& m_output;
    WavImage m_sound;
    bool m_loaded = false;
    SoundState m_state = SoundState::Stopped;
    qint64 m_start = 0;
    qint64 m_playPosition = 0;
    qint64 m_endMarker = -1;
    // A seek while paused emptied the output: going on plays from the start point.
    bool m_restartOnResume = false;
    QTimer m_timer;
};

} // namespace orendel
