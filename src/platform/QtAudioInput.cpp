// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtAudioInput.h"

#include "QtAudioFormat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>

namespace orendel {

QtAudioInput::QtAudioInput(QObject* parent) : QObject(parent) {}

QtAudioInput::~QtAudioInput() {
    stop();
}

Result<void> QtAudioInput::start(const WaveFormat& format, Deliver deliver) {
    // Starting again first stops any recording under way, draining it into the old callback.
    stop();
    const QAudioDevice microphone = QMediaDevices::defaultAudioInput();
    if (microphone.isNull())
        return Result<void>::failure(
            QStringLiteral("No microphone was found, so nothing can be recorded. Connect one, or "
                           "check that the sound server (PulseAudio or PipeWire) runs."));
    const QAudioFormat wanted = toQAudioFormat(format);
    // An unsupported format fails before any source is made.
    if (!microphone.isFormatSupported(wanted))
        return Result<void>::failure(
            QStringLiteral("The microphone \"%1\" cannot record %2 Hz %3-bit sound.")
                .arg(microphone.description())
                .arg(format.nSamplesPerSec)
                .arg(format.wBitsPerSample));
    // Up to OpenAttempts sources are tried, 100 ms apart; one whose start returns null or reports
    // an error is discarded.
    for (int attempt = 1; attempt <= OpenAttempts && !m_device; ++attempt) {
        m_source = std::make_unique<QAudioSource>(microphone, wanted);
        m_device = m_source->start();
        if (!m_device || m_source->error() != QAudio::NoError) {
            m_device = nullptr;
            m_source.reset();
            QThread::msleep(100);
        }
    }
    if (!m_device)
        return Result<void>::failure(
            QStringLiteral("The microphone \"%1\" could not be opened, so nothing is recorded. "
                           "It may be in use by another program.")
                .arg(microphone.description()));
    m_deliver = std::move(deliver);
    // Each readyRead hands what has been captured to the callback.
    connect(m_device, &QIODevice::readyRead, this, &QtAudioInput::deliverAvailable);
    return Result<void>::success();
}

// Samples captured before the stop are still read for a short, bounded time.
void QtAudioInput::stop() {
    // Without a source nothing is running, so a repeated call, or the destructor's call after
    // stop, does nothing.
    if (!m_source)
        return;
    QElapsedTimer drain;
    drain.start();
    // For DrainMs the event loop runs, user input excluded, so pending readyRead signals deliver
    // their samples; whatever remains is read once afterwards.
    while (drain.elapsed() < DrainMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    deliverAvailable();
    // Disconnecting before the device goes keeps a late readyRead from reaching a null device or a
    // cleared callback.
    m_device->disconnect(this);
    m_source->stop();
    m_source.reset();
    m_device = nullptr;
    m_deliver = nullptr;
}

void QtAudioInput::deliverAvailable() {
    // m_deliver is checked because stop clears it.
    const QByteArray samples = m_device->readAll();
    if (!samples.isEmpty() && m_deliver)
        m_deliver(samples);
}

} // namespace orendel
