// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundCapture.h"

namespace orendel {

// Starts parecord writing raw 16-bit little-endian mono samples to its standard output at
// `sampleRate`, with 20 ms latency so samples arrive soon after they are heard. When it has not
// started within 5 seconds, the reason is kept and started() turns false.
SoundCapture::SoundCapture(const QString& device, int sampleRate) : m_sampleRate(sampleRate) {
    m_process.start(QStringLiteral("parecord"),
                    {QStringLiteral("--device=") + device, QStringLiteral("--raw"),
                     QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                     QStringLiteral("--rate=%1").arg(sampleRate),
                     QStringLiteral("--latency-msec=20")});
    if (!m_process.waitForStarted(5000))
        m_error = QStringLiteral("parecord did not start: ") + m_process.errorString();
}

SoundCapture::~SoundCapture() {
    stop();
}

// Asks parecord to end, and kills it when it has not ended within 5 seconds. The output is read
// only after the process has finished, so the last samples it flushed are included. The destructor
// calls this again, which then finds the process stopped and reads only what is left.
QByteArray SoundCapture::stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    return m_process.readAllStandardOutput();
}

} // namespace orendel
