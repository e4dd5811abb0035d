// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/AudioOutput.h"

#include <QByteArray>

#include <algorithm>

namespace orendel {

// A speaker whose progress the test sets: play() takes a stretch, advance()
// plays some of it, finish() runs it to its end.
class FakeAudioOutput : public AudioOutput {
public:
    // The next open fails with this message when it is not empty.
    QString refusal;

    bool isOpen() const { return m_open; }
    bool isPaused() const { return m_paused; }
    // The stretch last handed to play(), empty after reset().
    QByteArray playing() const { return m_stretch.toByteArray(); }
    int plays() const { return m_plays; }

    Result<void> open(const WaveFormat&) override {
        if (!refusal.isEmpty())
            return Result<void>::failure(refusal);
        m_open = true;
        return Result<void>::success();
    }
    void close() override {
        reset();
        m_open = false;
    }
    Result<void> play(QByteArrayView samples) override {
        m_stretch = samples;
        m_played = 0;
        m_paused = false;
        ++m_plays;
        return Result<void>::success();
    }
    void reset() override {
        m_stretch = {};
        m_played = 0;
        m_paused = false;
    }
    void pause() override { m_paused = true; }
    Result<void> resume() override {
        m_paused = false;
        return Result<void>::success();
    }
    qint64 bytesPlayed() const override { return m_played; }

    void advance(qint64 bytes) { m_played = std::min(m_played + bytes, qint64{m_stretch.size()}); }
    void finish() {
        m_played = m_stretch.size();
        if (finished)
            finished();
    }

private:
    QByteArrayView m_stretch;
    qint64 m_played = 0;
    bool m_paused = false;
    bool m_open = false;
    int m_plays = 0;
};

} // namespace orendel
