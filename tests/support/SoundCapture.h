// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace orendel {

// Records what a device of the test sound server carries, through parecord,
// as 16-bit signed mono samples at `sampleRate`: "speaker.monitor" hears what
// is played, "mic" is the sine source. Recording starts with the object.
class SoundCapture {
public:
    explicit SoundCapture(const QString& device, int sampleRate = 16000);
    ~SoundCapture();
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    // True once parecord runs; otherwise error() says why.
    bool started() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    int sampleRate() const { return m_sampleRate; }

    // Ends the recording and returns every sample recorded so far.
    QByteArray stop();

private:
    QProcess m_process;
    int m_sampleRate;
    QString m_error;
};

} // namespace orendel
