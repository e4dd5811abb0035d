// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace orendel {

// The 18-byte format record of a sound (the WAVEFORMATEX layout): stored
// unchanged as the "fmt " chunk of a WAV image, little-endian.
struct WaveFormat {
    static constexpr qsizetype RecordSize = 18;
    static constexpr quint16 PcmTag = 1;

    quint16 wFormatTag = 0;
    quint16 nChannels = 0;
    quint32 nSamplesPerSec = 0;
    quint32 nAvgBytesPerSec = 0;
    quint16 nBlockAlign = 0;
    quint16 wBitsPerSample = 0;
    quint16 cbSize = 0;

    // The format of every recording: PCM, one channel, the given rate and
    // sample width.
    static WaveFormat forRecording(quint32 samplesPerSecond, quint16 bitsPerSample);

    // Fills the record from up to 18 bytes; fields beyond the given bytes stay
    // zero, so a 16-byte record leaves cbSize 0. Bytes past 18 are ignored.
    static WaveFormat fromRecord(QByteArrayView bytes);
    QByteArray toRecord() const;

    // Whether the player and the waveform view can use this format: PCM with
    // 8 or 16 bits, at least one channel, a rate, and block align and byte
    // rate that agree with them. The failure says what is wrong.
    Result<void> checkPlayable() const;

    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

} // namespace orendel
