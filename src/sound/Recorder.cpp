// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recorder.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace orendel {

Recorder::Recorder(AudioInput& input, const QString& tempPath, QObject* parent)
    : QObject(parent), m_input(input), m_file(tempPath) {}

int Recorder::bufferCount(const WaveFormat& format) {
    // At 22050 Hz 16 bit, 22050 / 5 = 4410 bytes per buffer; at 44100 Hz the divisor 10 also gives
    // 4410.
    return format.nSamplesPerSec == 22050 && format.wBitsPerSample == 16 ? 5 : 10;
}

qsizetype Recorder::bufferLength(const WaveFormat& format) {
    // The rate, not the byte rate, is divided; the max keeps a length of at least 1.
    return std::max<qsizetype>(1,
                               format.nSamplesPerSec / static_cast<quint32>(bufferCount(format)));
}

int Recorder::level(QByteArrayView buffer, quint16 bitsPerSample) {
    // 8-bit samples are unsigned around 128, 16-bit ones signed little-endian; a byte of 200 gives
    // level 72.
    if (bitsPerSample == 8)
        return buffer.isEmpty() ? 0 : std::abs(static_cast<quint8>(buffer[0]) - 128);
    return buffer.size() < 2 ? 0 : std::abs(int{qFromLittleEndian<qint16>(buffer.data())});
}

Result<void> Recorder::start(const WaveFormat& format) {
    const Result<void> opened = m_file.openForAppend();
    if (!opened)
        return opened;
    m_format = format;
    m_pending.clear();
    m_writeError.clear();
    m_fileLength = QFileInfo(m_file.path()).size();
    // Set before capture starts because take() drops every chunk while it is false.
    m_recording = true;
    const Result<void> started =
        m_input.start(format, [this](QByteArrayView samples) { take(samples); });
    if (!started) {
        m_recording = false;
        m_file.close();
    }
    return started;
}

Result<void> Recorder::stop() {
    if (!m_recording)
        return Result<void>::success();
    // The input delivers its remaining samples before returning, while m_recording is still true,
    // so take() keeps them; clearing the flag first would lose them.
    m_input.stop();
    m_recording = false;
    if (!m_pending.isEmpty())
        write(m_pending);
    m_pending.clear();
    m_file.close();
    if (m_writeError.isEmpty())
        return Result<void>::success();
    return Result<void>::failure(
        QStringLiteral("Part of the recording could not be kept. %1").arg(m_writeError));
}

void Recorder::take(QByteArrayView samples) {
    if (!m_recording)
        return;
    m_pending.append(samples);
    const qsizetype length = bufferLength(m_format);
    qsizetype used = 0;
    // With length 4410 and 10000 bytes pending, two buffers are written and 1180 bytes wait for
    // the next chunk.
    for (; m_pending.size() - used >= length; used += length) {
        const QByteArrayView buffer(m_pending.constData() + used, length);
        emit levelReported(level(buffer, m_format.wBitsPerSample),
                           maximumLevel(m_format.wBitsPerSample));
        write(buffer);
    }
    m_pending.remove(0, used);
}

// A buffer that cannot be written is dropped and capture goes on; stop()
// reports it.
void Recorder::write(QByteArrayView buffer) {
    // Taken from the length before this buffer: 88200 bytes at 44100 bytes per second give 2.0
    // seconds.
    m_recordedSeconds = static_cast<double>(m_fileLength) / m_format.nAvgBytesPerSec;
    const Result<void> appended = m_file.append(buffer);
    if (!appended) {
        // Only the latest failure's message is kept for stop().
        m_writeError = appended.error();
        return;
    }
    m_fileLength += buffer.size();
    emit bufferWritten();
}

} // namespace orendel
