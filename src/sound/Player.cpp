// SPDX-License-Identifier: GPL-3.0-or-later
#include "Player.h"

#include <algorithm>
#include <utility>

namespace orendel {

Player::Player(AudioOutput& output, QObject* parent) : QObject(parent), m_output(output) {
    m_timer.setInterval(PositionIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Player::onTick);
    // The output calls back into this Player when a stretch ends; the destructor clears the
    // callback so no call reaches a destroyed Player.
    m_output.finished = [this] { onFinished(); };
}

Player::~Player() {
    close();
    m_output.finished = nullptr;
}

Result<void> Player::load(const WavImage& sound) {
    // Closing first releases the previous sound's output, so after a failed open nothing stays
    // loaded.
    close();
    const Result<void> opened = m_output.open(sound.format);
    if (!opened)
        return Result<void>::failure(QStringLiteral("Audio Open Error:8: %1").arg(opened.error()));
    m_sound = sound;
    m_loaded = true;
    m_start = 0;
    // -1 means no end marker.
    m_endMarker = -1;
    m_playPosition = 0;
    emit soundChanged();
    return Result<void>::success();
}

void Player::close() {
    // stop() resets the output before it is closed.
    if (m_state != SoundState::Stopped)
        stop();
    if (!m_loaded)
        return;
    m_output.close();
    m_loaded = false;
    m_sound = {};
    emit soundChanged();
}

qint64 Player::position() const {
    const qint64 length = dataSize() - m_start;
    const qint64 played = m_output.bytesPlayed();
    // Once the whole stretch has played, the position falls back to the start point rather than
    // the end.
    return played >= length ? m_start : m_start + played;
}

bool Player::play() {
    if (!m_loaded)
        return false;
    if (m_state == SoundState::Stopped && !playFromStart())
        return false;
    if (m_state == SoundState::Paused && !resumeOutput())
        return false;
    setState(SoundState::Playing);
    m_timer.start();
    return true;
}

// After playback ran to its end it starts again where it started; after a
// stop, at the beginning.
bool Player::playFromStart() {
    const qint64 now = position();
    // seek() runs while Stopped, so it only moves the start point: 0 after stop() or near the last
    // byte, else the unrounded play position kept from a playback that ended.
    seek(now < dataSize() - 1 && now != 0 ? m_playPosition : 0);
    return static_cast<bool>(m_output.play(fromStart()));
}

bool Player::resumeOutput() {
    // A seek while paused emptied the output, so resume() has nothing to continue and the stretch
    // is played anew.
    if (std::exchange(m_restartOnResume, false))
        return static_cast<bool>(m_output.play(fromStart()));
    return static_cast<bool>(m_output.resume());
}

void Player::pause() {
    if (!m_loaded)
        return;
    m_output.pause();
    setState(SoundState::Paused);
}

void Player::stop() {
    if (!m_loaded) {
        setState(SoundState::Stopped);
        return;
    }
    m_timer.stop();
    m_output.reset();
    m_restartOnResume = false;
    setState(SoundState::Stopped);
    seek(0);
}

bool Player::seek(qint64 offset) {
    if (!m_loaded)
        return false;
    const qint64 bits = m_sound.format.wBitsPerSample;
    // Rounds down to a multiple of the bits per sample, then clamps to the data: with 16 bits,
    // offset 1005 gives 992.
    m_start = std::clamp(bits * (offset / bits), qint64{0}, dataSize());
    if (m_state == SoundState::Playing) {
        // A new stretch replaces the old one; if it cannot play, the player ends Stopped and the
        // play position is left unchanged.
        m_output.reset();
        if (!m_output.play(fromStart())) {
            m_timer.stop();
            setState(SoundState::Stopped);
            return false;
        }
    } else if (m_state == SoundState::Paused) {
        // Nothing plays until the user goes on, so nothing counts as played.
        m_output.reset();
        m_restartOnResume = true;
    }
    m_playPosition = offset;
    emit positionChanged();
    return true;
}

void Player::setEndMarker(qint64 offset) {
    m_endMarker = offset;
    emit positionChanged();
}

QByteArrayView Player::fromStart() const {
    return QByteArrayView(m_sound.samples).sliced(m_start);
}

void Player::setState(SoundState state) {
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void Player::onFinished() {
    m_timer.stop();
    setState(SoundState::Stopped);
    emit positionChanged();
}

// Playback that reaches the end marker stops and returns to where it started.
void Player::onTick() {
    if (m_state != SoundState::Playing)
        return;
    emit positionChanged();
    if (m_endMarker != -1 && position() >= m_endMarker) {
        const qint64 started = m_playPosition;
        // stop() rewinds to 0; the seek then puts the start point back where this playback began.
        stop();
        seek(started);
    }
}

} // namespace orendel
