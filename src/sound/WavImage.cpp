// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavImage.h"

#include "core/ByteReader.h"
#include "core/ByteWriter.h"

#include <optional>

namespace orendel {

namespace {

// A chunk header is a 4-byte id followed by a 32-bit size.
constexpr qint64 ChunkHeaderSize = 8;
constexpr qint64 FormTypeSize = 4;
constexpr qint64 MinFormatChunkSize = 16;

// A chunk found in the image: where its data starts and the size it claims.
struct Chunk {
    qint64 dataOffset = 0;
    qint64 size = 0;

    // Where the next chunk begins: chunks are padded to an even size.
    qint64 next() const { return dataOffset + size + (size & 1); }
    // Subtracting from the image's size checks that every claimed byte lies between dataOffset and
    // the image's end.
    bool fitsIn(QByteArrayView bytes) const { return size <= bytes.size() - dataOffset; }
};

// An empty form matches any chunk; otherwise the 4-byte form type must lie wholly before limit and
// equal form.
bool hasFormType(QByteArrayView bytes, const Chunk& chunk, qint64 limit, QByteArrayView form) {
    return form.isEmpty() || (chunk.dataOffset + FormTypeSize <= limit &&
                              bytes.sliced(chunk.dataOffset, FormTypeSize) == form);
}

// The first chunk called `id` (and, when `form` is given, of that form type)
// whose header lies between `from` and `limit`, which is at most the image's
// size.
std::optional<Chunk> findChunk(QByteArrayView bytes, QByteArrayView id, qint64 from, qint64 limit,
                               QByteArrayView form = {}) {
    // Stops once a whole header no longer fits before limit; a claimed size that jumps pos past
    // limit ends the search, and next() always moves pos at least 8 bytes on.
    for (qint64 pos = from; pos + ChunkHeaderSize <= limit;) {
        ByteReader header(bytes.sliced(pos, ChunkHeaderSize));
        const QByteArray chunkId = header.readBytes(4);
        const Chunk chunk{pos + ChunkHeaderSize, header.readU32()};
        if (chunkId == id && hasFormType(bytes, chunk, limit, form))
            return chunk;
        pos = chunk.next();
    }
    return std::nullopt;
}

} // namespace

Result<QByteArray> writeWavImage(const WavImage& image) {
    const qint64 sampleBytes = image.samples.size();
    // Larger sample counts would wrap the 32-bit RIFF size written below.
    if (sampleBytes > WavImage::MaxSampleBytes) {
        return Result<QByteArray>::failure(
            QStringLiteral("A sound of %1 bytes is too long for a WAV file.").arg(sampleBytes));
    }
    const bool padded = (sampleBytes & 1) != 0;
    ByteWriter writer;
    writer.writeBytes("RIFF");
    // The RIFF size counts everything after its own 8-byte header: 3 sample bytes give 46 - 8 + 3
    // + 1 pad = 42, in a 50-byte image.
    writer.writeU32(
        static_cast<quint32>(WavImage::HeaderSize - 8 + sampleBytes + (padded ? 1 : 0)));
    writer.writeBytes("WAVE");
    writer.writeBytes("fmt ");
    writer.writeU32(WaveFormat::RecordSize);
    writer.writeBytes(image.format.toRecord());
    writer.writeBytes("data");
    writer.writeU32(static_cast<quint32>(sampleBytes));
    writer.writeBytes(image.samples);
    if (padded)
        writer.writeU8(0);
    return Result<QByteArray>::success(writer.take());
}

std::variant<WavImage, WavError> readWavImage(QByteArrayView bytes) {
    using Kind = WavError::Kind;
    if (bytes.isEmpty())
        return WavError::numbered(Kind::EmptyImage);
    const std::optional<Chunk> riff = findChunk(bytes, "RIFF", 0, bytes.size(), "WAVE");
    if (!riff)
        return WavError::numbered(Kind::NoWaveRiff);
    // A RIFF size running past the image is cut back to the image's end.
    const qint64 riffEnd = qMin(riff->dataOffset + riff->size, bytes.size());
    const std::optional<Chunk> fmt =
        findChunk(bytes, "fmt ", riff->dataOffset + FormTypeSize, riffEnd);
    if (!fmt)
        return WavError::numbered(Kind::NoFormatChunk);
    if (fmt->size < MinFormatChunkSize || !fmt->fitsIn(bytes))
        return WavError::numbered(Kind::ShortFormatChunk);
    // Only chunks after the "fmt " chunk are searched, so a "data" chunk placed before it gives
    // NoDataChunk.
    const std::optional<Chunk> data = findChunk(bytes, "data", fmt->next(), riffEnd);
    if (!data)
        return WavError::numbered(Kind::NoDataChunk);
    // An empty "data" chunk is reported before the check that its bytes are present.
    if (data->size == 0)
        return WavError::numbered(Kind::EmptyData);
    if (!data->fitsIn(bytes))
        return WavError::numbered(Kind::ShortData);
    // fromRecord pads a 16- or 17-byte chunk with zeros and keeps only the first 18 bytes of a
    // longer one.
    WavImage image{WaveFormat::fromRecord(bytes.sliced(fmt->dataOffset, fmt->size)),
                   bytes.sliced(data->dataOffset, data->size).toByteArray()};
    if (const Result<void> playable = image.format.checkPlayable(); !playable)
        return WavError::unplayable(playable.error());
    return image;
}

} // namespace orendel
