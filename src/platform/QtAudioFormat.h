// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/WaveFormat.h"

#include <QAudioFormat>

namespace orendel {

// The Qt form of a PCM format: 8-bit unsigned or 16-bit signed samples.
inline QAudioFormat toQAudioFormat(const WaveFormat& format) {
    QAudioFormat qt;
    qt.setSampleRate(static_cast<int>(format.nSamplesPerSec));
    qt.setChannelCount(format.nChannels);
    qt.setSampleFormat(format.wBitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return qt;
}

} // namespace orendel
