// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundDiary.h"

#include "records/DayKey.h"

namespace orendel {

const QString SoundDiary::FormatMismatchMessage = QStringLiteral(
    "The current recording format is different with the format of the sound recorded before, "
    "please reajust the format using config or delete the old record.");
const QString SoundDiary::ForeignDayMessage =
    QStringLiteral("This day's sound was recorded under another password or cannot be read, so "
                   "nothing can be recorded on this day.");

// The mark file sits next to rec.tmp, its path with ".day" added.
SoundDiary::SoundDiary(const DayStore& store, AudioInput& input, AudioOutput& output,
                       QObject* parent)
    : QObject(parent), m_store(store), m_player(output), m_recorder(input, store.soundTempPath()),
      m_pending(store.soundTempPath() + QStringLiteral(".day")) {
    connect(&m_player, &Player::soundChanged, this, &SoundDiary::soundChanged);
    connect(&m_player, &Player::stateChanged, this, &SoundDiary::stateChanged);
    connect(&m_player, &Player::positionChanged, this, &SoundDiary::positionChanged);
    connect(&m_recorder, &Recorder::levelReported, this, &SoundDiary::levelReported);
    // A written buffer changes recordedSeconds, so it is passed on as a position change.
    connect(&m_recorder, &Recorder::bufferWritten, this, &SoundDiary::positionChanged);
}

// A recording still running when the program ends is saved into its day.
SoundDiary::~SoundDiary() {
    // The recorder stops first so its last samples reach rec.tmp; if savePending() fails, rec.tmp
    // stays.
    m_player.close();
    m_recorder.stop();
    if (savePending())
        m_recorder.file().remove();
}

SoundState SoundDiary::state() const {
    return m_recorder.isRecording() ? SoundState::Recording : m_player.state();
}

Result<void> SoundDiary::load(Day& day) {
    m_store.loadSound(day);
    // The player is closed even when the day has no sound, so a previous day's sound never stays
    // loaded.
    m_player.close();
    switch (day.sound.state) {
    case RecordState::Loaded:
        return m_player.load(day.sound.content);
    case RecordState::Damaged:
    case RecordState::Unreadable:
        return Result<void>::failure(day.sound.problem);
    case RecordState::Missing:
    // No sound and a foreign sound both load nothing and are not errors here; record() checks
    // writable() itself.
    case RecordState::Foreign:
        break;
    }
    return Result<void>::success();
}

Result<void> SoundDiary::record(Day& day, const WaveFormat& format) {
    if (state() != SoundState::Stopped)
        return Result<void>::success();
    // A recording left pending is saved into its own day before rec.tmp is seeded again.
    const Result<QString> pending = savePending();
    if (!pending)
        return Result<void>::failure(pending.error());
    // A day not yet read, or one the pending recording was saved into, is reloaded.
    if (!day.soundRead || pending.value() == day.key) {
        const Result<void> loaded = load(day);
        // A damaged sound does not block recording: nothing is loaded, so the recording starts
        // empty and replaces it.
        if (!loaded && day.sound.state != RecordState::Damaged)
            return loaded;
    }
    if (!day.sound.writable())
        return Result<void>::failure(ForeignDayMessage);
    // Samples are appended raw to the held sound, so rate and bits must match it.
    if (hasSound()) {
        const WaveFormat& held = m_player.sound().format;
        if (held.nSamplesPerSec != format.nSamplesPerSec ||
            held.wBitsPerSample != format.wBitsPerSample)
            return Result<void>::failure(FormatMismatchMessage);
    }
    return startRecorder(day, format);
}

// The mark is written before the first sample, so that a recording can be
// found again whatever happens to the program.
Result<void> SoundDiary::startRecorder(const Day& day, const WaveFormat& format) {
    // Each step runs only if the one before succeeded; a failure leaves the recorder stopped.
    Result<void> ready = seedTempFile();
    if (ready)
        ready = m_pending.write({day.key, format});
    if (!ready)
        return Result<void>::failure(
            QStringLiteral("The recording could not be started. %1").arg(ready.error()));
    // The seed was copied from the player's samples, so the player can only be closed after it.
    m_player.close();
    const Result<void> started = m_recorder.start(format);
    if (!started)
        m_pending.remove();
    emit stateChanged();
    return started;
}

// A recording is appended to the day's sound: "rec.tmp" starts as the loaded
// sound's samples; a day without a sound (or with a damaged one) starts empty.
Result<void> SoundDiary::seedTempFile() {
    if (!hasSound()) {
        m_recorder.file().remove();
        return Result<void>::success();
    }
    return m_recorder.file().replace(m_player.sound().samples);
}

Result<void> SoundDiary::stop(Day& day) {
    if (state() != SoundState::Recording) {
        m_player.stop();
        return Result<void>::success();
    }
    // The recording is saved even when some buffers were lost; the recorder's failure is reported
    // first.
    const Result<void> stopped = m_recorder.stop();
    emit stateChanged();
    const Result<void> saved = saveRecording(day);
    if (!stopped)
        return stopped;
    return saved;
}

Result<void> SoundDiary::saveRecording(Day& day) {
    const Result<QByteArray> samples = m_recorder.file().readAll();
    if (!samples)
        return Result<void>::failure(
            QStringLiteral("The recording could not be read back. %1").arg(samples.error()));
    const WavImage image{m_recorder.format(), samples.value()};
    // Nothing recorded onto an empty day: the mark is removed and nothing is saved.
    if (image.samples.isEmpty()) {
        m_pending.remove();
        return Result<void>::success();
    }
    DayStore::Changes changes;
    changes.sound = image;
    const Result<void> saved = m_store.save(day, changes);
    // On failure the mark and rec.tmp both stay, so savePending() retries on the next record(),
    // reset() or shutdown.
    if (!saved)
        return Result<void>::failure(
            QStringLiteral("The recording could not be saved; it is kept in \"%1\" and saved "
                           "with the next stop or change of day. %2")
                .arg(m_recorder.file().path(), saved.error()));
    m_pending.remove();
    return m_player.load(image);
}

Result<void> SoundDiary::deleteSound(Day& day) {
    if (state() == SoundState::Recording)
        return Result<void>::success();
    DayStore::Changes changes;
    changes.sound = WavImage{};
    const Result<void> deleted = m_store.save(day, changes);
    if (!deleted)
        return deleted;
    return reset();
}

Result<void> SoundDiary::reset() {
    if (state() == SoundState::Recording)
        return Result<void>::success();
    // A pending recording is saved before rec.tmp is removed, so it is not lost.
    m_player.close();
    const Result<QString> pending = savePending();
    if (!pending)
        return Result<void>::failure(pending.error());
    m_recorder.file().remove();
    return Result<void>::success();
}

Result<QString> SoundDiary::savePending() {
    const std::optional<PendingRecording::Mark> mark = m_pending.read();
    const std::optional<QDate> date = mark ? parseDayKey(mark->dayKey) : std::nullopt;
    // No mark, or a key that does not parse, means nothing is pending and rec.tmp is left as it
    // is.
    if (!date)
        return Result<QString>::success({});
    const Result<QByteArray> samples = m_recorder.file().readAll();
    // Unreadable or empty samples are not saved, but the mark and rec.tmp are still removed below.
    if (samples && !samples.value().isEmpty()) {
        Day day = m_store.load(*date);
        DayStore::Changes changes;
        changes.sound = WavImage{mark->format, samples.value()};
        const Result<void> saved = m_store.save(day, changes);
        if (!saved)
            return Result<QString>::failure(
                QStringLiteral("A recording of %1 could not be saved yet; it is kept in \"%2\". "
                               "%3")
                    .arg(date->toString(Qt::ISODate), m_recorder.file().path(), saved.error()));
    }
    m_pending.remove();
    m_recorder.file().remove();
    // The key tells record() which day's sound just changed.
    return Result<QString>::success(mark->dayKey);
}

} // namespace orendel
