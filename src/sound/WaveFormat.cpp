// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveFormat.h"

#include "core/ByteReader.h"
#include "core/ByteWriter.h"

namespace orendel {

namespace {

// Wraps the reason into one sentence, e.g. "The sound format cannot be played: it has no
// channels."
Result<void> unplayable(const QString& why) {
    return Result<void>::failure(QStringLiteral("The sound format cannot be played: %1.").arg(why));
}

} // namespace

WaveFormat WaveFormat::forRecording(quint32 samplesPerSecond, quint16 bitsPerSample) {
    WaveFormat format;
    format.wFormatTag = PcmTag;
    format.nChannels = 1;
    format.nSamplesPerSec = samplesPerSecond;
    format.wBitsPerSample = bitsPerSample;
    // One channel, so a block is one sample: 16 bits at 22050 Hz give block align 2 and byte rate
    // 44100; cbSize stays 0.
    format.nBlockAlign = static_cast<quint16>(bitsPerSample / 8);
    format.nAvgBytesPerSec = samplesPerSecond * format.nBlockAlign;
    return format;
}

WaveFormat WaveFormat::fromRecord(QByteArrayView bytes) {
    // Cuts the bytes to 18, then appends zeros up to 18: a 16-byte record gets two zero bytes, so
    // cbSize reads 0.
    QByteArray record = bytes.first(qMin(bytes.size(), RecordSize)).toByteArray();
    record.append(RecordSize - record.size(), '\0');
    ByteReader reader(record);
    WaveFormat format;
    format.wFormatTag = reader.readU16();
    format.nChannels = reader.readU16();
    format.nSamplesPerSec = reader.readU32();
    format.nAvgBytesPerSec = reader.readU32();
    format.nBlockAlign = reader.readU16();
    format.wBitsPerSample = reader.readU16();
    format.cbSize = reader.readU16();
    return format;
}

// Writes the fields in the order fromRecord reads them, giving 18 bytes that read back to an equal
// format.
QByteArray WaveFormat::toRecord() const {
    ByteWriter writer;
    writer.writeU16(wFormatTag);
    writer.writeU16(nChannels);
    writer.writeU32(nSamplesPerSec);
    writer.writeU32(nAvgBytesPerSec);
    writer.writeU16(nBlockAlign);
    writer.writeU16(wBitsPerSample);
    writer.writeU16(cbSize);
    return writer.take();
}

// The checks run in order and only the first failure is reported.
Result<void> WaveFormat::checkPlayable() const {
    if (wFormatTag != PcmTag)
        return unplayable(QStringLiteral("it is not PCM (format tag %1)").arg(wFormatTag));
    if (nChannels == 0)
        return unplayable(QStringLiteral("it has no channels"));
    if (wBitsPerSample != 8 && wBitsPerSample != 16)
        return unplayable(QStringLiteral("it has %1 bits per sample").arg(wBitsPerSample));
    if (nSamplesPerSec == 0)
        return unplayable(QStringLiteral("its sample rate is 0"));
    // 64-bit products, so that no field value can overflow the comparison.
    if (nBlockAlign != quint64{nChannels} * (wBitsPerSample / 8u)) {
        return unplayable(QStringLiteral("its block align %1 does not fit %2 channels of %3 bits")
                              .arg(nBlockAlign)
                              .arg(nChannels)
                              .arg(wBitsPerSample));
    }
    // For example, 44100 blocks per second of 4 bytes need a byte rate of 176400.
    if (nAvgBytesPerSec != quint64{nSamplesPerSec} * nBlockAlign) {
        return unplayable(QStringLiteral("its byte rate %1 does not fit %2 blocks of %3 bytes")
                              .arg(nAvgBytesPerSec)
                              .arg(nSamplesPerSec)
                              .arg(nBlockAlign));
    }
    return Result<void>::success();
}

} // namespace orendel
