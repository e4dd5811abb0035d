// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtAudioOutput.h"

#include "QtAudioFormat.h"

#include <QMediaDevices>

#include <algorithm>

namespace orendel {

QtAudioOutput::QtAudioOutput(QObject* parent) : QObject(parent) {}

QtAudioOutput::~QtAudioOutput() {
    close();
}

Result<void> QtAudioOutput::open(const WaveFormat& format) {
    // Closing first drops any earlier sink and its sound, so open may be called again to switch
    // formats; if a check below then fails, m_sink stays null and play reports that no output is
    // open.
    close();
    const QAudioDevice speaker = QMediaDevices::defaultAudioOutput();
    if (speaker.isNull())
        return Result<void>::failure(
            QStringLiteral("No sound output device was found, so the sound cannot be played. "
                           "Check that the sound server (PulseAudio or PipeWire) runs."));
    const QAudioFormat wanted = toQAudioFormat(format);
    // The format is checked before a sink is built, so a refused format never leaves a half-made
    // sink behind.
    if (!speaker.isFormatSupported(wanted))
        return Result<void>::failure(QStringLiteral("The sound output \"%1\" cannot play %2 Hz "
                                                    "%3-bit sound.")
                                         .arg(speaker.description())
                                         .arg(format.nSamplesPerSec)
                                         .arg(format.wBitsPerSample));
    m_sink = std::make_unique<QAudioSink>(speaker, wanted);
    // stateChanged is the only way the end of a sound is noticed; onStateChanged turns it into
    // m_ended and the finished call.
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &QtAudioOutput::onStateChanged);
    // bytesPlayed turns elapsed milliseconds into bytes with this rate.
    m_bytesPerSecond = format.nAvgBytesPerSec;
    return Result<void>::success();
}

void QtAudioOutput::close() {
    reset();
    m_sink.reset();
}

Result<void> QtAudioOutput::play(QByteArrayView samples) {
    if (!m_sink)
        return Result<void>::failure(QStringLiteral("No sound output is open."));
    reset();
    // fromRawData wraps the caller's bytes without copying, so they must stay alive and unchanged
    // until the next play, reset or close.
    m_buffer.setData(QByteArray::fromRawData(samples.data(), samples.size()));
    m_buffer.open(QIODevice::ReadOnly);
    m_length = samples.size();
    // The clock starts only after the sink has started, so the setup time is not counted as
    // played.
    m_sink->start(&m_buffer);
    m_clock.start();
    if (m_sink->error() != QAudio::NoError) {
        // A failed start is undone fully, leaving the output as if nothing had been played.
        reset();
        return Result<void>::failure(QStringLiteral("The sound output refused to play."));
    }
    return Result<void>::success();
}

void QtAudioOutput::reset() {
    if (m_sink) {
        // The sink's signals are blocked while it stops, so a reset never reaches onStateChanged
        // and never calls finished.
        const QSignalBlocker blocker(m_sink.get());
        m_sink->stop();
    }
    m_buffer.close();
    m_buffer.setData(QByteArray());
    m_length = 0;
    m_playedMs = 0;
    m_clock.invalidate();
    m_ended = false;
}

void QtAudioOutput::pause() {
    if (!m_sink)
        return;
    m_sink->suspend();
    // Pausing twice counts the time once: the first pause invalidates the clock, so the second
    // adds nothing.
    if (m_clock.isValid())
        m_playedMs += m_clock.elapsed();
    m_clock.invalidate();
}

Result<void> QtAudioOutput::resume() {
    if (!m_sink)
        return Result<void>::failure(QStringLiteral("No sound output is open."));
    m_sink->resume();
    if (m_sink->error() != QAudio::NoError)
        return Result<void>::failure(QStringLiteral("The sound output could not resume."));
    // The clock restarts only when the resume succeeded, so a failed resume adds no time.
    m_clock.start();
    return Result<void>::success();
}

qint64 QtAudioOutput::bytesPlayed() const {
    // Once the sink has run dry the whole sound counts as played, even if the clock is behind.
    if (m_ended)
        return m_length;
    const qint64 ms = m_playedMs + (m_clock.isValid() ? m_clock.elapsed() : 0);
    // With 1000 ms before a pause, 500 ms since the resume and 8000 bytes per second, this gives
    // 1500 * 8000 / 1000 = 12000 bytes, but never more than the sound's length.
    return std::min(ms * m_bytesPerSecond / 1000, m_length);
}

// The sink runs dry once the buffer has been read to its end: the sound is over.
void QtAudioOutput::onStateChanged(QAudio::State state) {
    // An idle sink with unread bytes is only short of data, and after reset the buffer is closed,
    // so neither counts as the end.
    if (state != QAudio::IdleState || !m_buffer.isOpen() || !m_buffer.atEnd())
        return;
    m_ended = true;
    if (finished)
        finished();
}

} // namespace orendel
