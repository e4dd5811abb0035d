// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a sound diary's WAV image. A sound that is read must
// hold exactly the sample bytes its image claims, and writing it again and
// reading that back must give the same sound.
#include "sound/WavImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace orendel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const std::variant<WavImage, WavError> result = readWavImage(bytes);
    const WavImage* image = std::get_if<WavImage>(&result);
    if (!image) {
        if (std::get<WavError>(result).message().isEmpty())
            std::abort();
        return 0;
    }
    if (image->samples.isEmpty() || image->samples.size() > bytes.size() ||
        !image->format.checkPlayable())
        std::abort();
    const Result<QByteArray> written = writeWavImage(*image);
    if (!written)
        std::abort();
    const std::variant<WavImage, WavError> reread = readWavImage(written.value());
    if (!std::holds_alternative<WavImage>(reread) || std::get<WavImage>(reread) != *image)
        std::abort();
    return 0;
}
