// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AudioInput.h"
#include "RecordingFile.h"
#include "WaveFormat.h"
#include "core/Result.h"

#include <QByteArray>
#include <QObject>

namespace orendel {

// Captures the microphone into "rec.tmp", appended to what the file already
// holds. Capture arrives in chunks of any size; the recorder cuts it into the
// buffers of the recording format, so that every buffer reports its level
// and is written as it completes.
class Recorder : public QObject {
    Q_OBJECT

public:
    Recorder(AudioInput& input, const QString& tempPath, QObject* parent = nullptr);

    // 5 buffers for 22050 Hz 16 bit, else 10; each a tenth or so of the rate in bytes.
    static int bufferCount(const WaveFormat& format);
    static qsizetype bufferLength(const WaveFormat& format);
    // The level of a buffer: its first sample's distance from silence.
    static int level(QByteArrayView buffer, quint16 bitsPerSample);
    static int maximumLevel(quint16 bitsPerSample) { return bitsPerSample == 8 ? 128 : 32767; }

    RecordingFile& file() { return m_file; }
    bool isRecording() const { return m_recording; }
    const WaveFormat& format() const { return m_format; }
    // The length of "rec.tmp" in seconds before the last buffer written.
    double recordedSeconds() const { return m_recordedSeconds; }

    // Starts capturing in `format`; the failure says why in words.
    Result<void> start(const WaveFormat& format);
    // Ends the capture: every sample captured up to now is written, the last
    // partial buffer too. The failure names buffers that could not be written.
    Result<void> stop();

signals:
    // Posted for every buffer while recording.
    void levelReported(int level, int maximum);
    // A buffer was written; `recordedSeconds` has changed.
    void bufferWritten();

private:
    void take(QByteArrayView samples);
    void write(QByteArrayView buffer);

    AudioInput& m_input;
    RecordingFile m_file;
    WaveFormat m_format;
    QByteArray m_pending;
    qint64 m_fileLength = 0;
    double m_recordedSeconds = 0;
    bool m_recording = false;
    QString m_writeError;
};

} // namespace orendel
