// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WavError.h"
#include "WaveFormat.h"
#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>

#include <variant>

namespace orendel {

// A sound as a WAV image holds it: the format record and the sample bytes of
// the "data" chunk (8-bit samples unsigned, 16-bit samples signed).
struct WavImage {
    // Bytes before the samples in a written image: "RIFF", "WAVE", the 18-byte
    // "fmt " chunk and the "data" chunk header.
    static constexpr qsizetype HeaderSize = 46;
    // The most sample bytes whose image size still fits the 32-bit RIFF size.
    static constexpr qint64 MaxSampleBytes = qint64{0xFFFFFFFF} - (HeaderSize - 8) - 1;

    WaveFormat format;
    QByteArray samples;

    friend bool operator==(const WavImage&, const WavImage&) = default;
};

// The image as the sound diary stores it: the 46 header bytes, the samples,
// and one zero pad byte when their number is odd. Refuses more samples than
// a RIFF size can count.
Result<QByteArray> writeWavImage(const WavImage& image);

// Reads an image held in memory. The RIFF chunk of form "WAVE" is looked for
// among the top-level chunks; inside it the "fmt " chunk, and after that the
// "data" chunk; other chunks are stepped over (each padded to an even size).
// A RIFF size beyond the image counts up to the image's end, but the "fmt "
// and "data" chunks must hold every byte they claim. A "fmt " chunk of 16 or
// 17 bytes leaves the rest of the record zero; one longer than 18 bytes gives
// its first 18. The sound must also be playable (WaveFormat::checkPlayable).
std::variant<WavImage, WavError> readWavImage(QByteArrayView bytes);

} // namespace orendel
