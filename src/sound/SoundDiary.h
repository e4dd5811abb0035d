// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PendingRecording.h"
#include "Player.h"
#include "Recorder.h"
#include "SoundState.h"
#include "records/Day.h"
#include "records/DayStore.h"

#include <QObject>

namespace orendel {

// The day's sound diary: records into "rec.tmp", keeps the day's sound
// through DayStore and plays it. The Recorder page's buttons call these
// commands; each returns the message to show, if any, in words.
class SoundDiary : public QObject {
    Q_OBJECT

public:
    static const QString FormatMismatchMessage;
    static const QString ForeignDayMessage;

    SoundDiary(const DayStore& store, AudioInput& input, AudioOutput& output,
               QObject* parent = nullptr);
    ~SoundDiary() override;

    SoundState state() const;
    bool hasSound() const { return m_player.hasSound(); }
    Player& player() { return m_player; }
    const Player& player() const { return m_player; }
    const Recorder& recorder() const { return m_recorder; }

    // Loads the day's sound for playing: nothing for a day without one or of
    // another password; a damaged sound's message.
    Result<void> load(Day& day);
    // Starts recording in `format`, appended to the day's sound. Refused with
    // a message when the day's sound has another format or password.
    Result<void> record(Day& day, const WaveFormat& format);
    // Stops playing, or ends a recording: the day's sound, with what was just
    // recorded, is saved through DayStore and loaded for playing. When it
    // cannot be saved, "rec.tmp" keeps the sound for the next stop.
    Result<void> stop(Day& day);
    // Deletes the day's sound through DayStore and forgets it.
    Result<void> deleteSound(Day& day);
    // Forgets the day's sound (the day changes); nothing while recording. A
    // recording that could not be saved is saved into its day first; while
    // that fails, "rec.tmp" keeps it and the failure says so.
    Result<void> reset();
    // Saves a recording that was interrupted (Orendel killed, the machine off)
    // or could not be saved, into the day it was recorded on. Gives that
    // day's key, or an empty one when there was no such recording.
    Result<QString> savePending();

signals:
    void soundChanged();
    void stateChanged();
    void positionChanged();
    void levelReported(int level, int maximum);

private:
    Result<void> saveRecording(Day& day);
    Result<void> seedTempFile();
    Result<void> startRecorder(const Day& day, const WaveFormat& format);

    const DayStore& m_store;
    Player m_player;
    Recorder m_recorder;
    PendingRecording m_pending;
};

} // namespace orendel
