// SPDX-License-Identifier: GPL-3.0-or-later
#include "PendingRecording.h"

#include "core/SafeFile.h"

#include <QFile>

namespace orendel {

// One line: "<day key> <samples per second> <bits per sample>".
Result<void> PendingRecording::write(const Mark& mark) const {
    // read() splits on single spaces and decodes the key as Latin-1, so the key must hold no
    // space.
    const QByteArray line = QStringLiteral("%1 %2 %3\n")
                                .arg(mark.dayKey)
                                .arg(mark.format.nSamplesPerSec)
                                .arg(mark.format.wBitsPerSample)
                                .toLatin1();
    return SafeFile::write(m_path, line, SafeFile::Access::OwnerOnly);
}

std::optional<PendingRecording::Mark> PendingRecording::read() const {
    // At most 256 bytes are read; a missing or unreadable file, like any malformed line, reads as
    // no mark.
    const Result<QByteArray> bytes = SafeFile::read(m_path, 256);
    if (!bytes)
        return std::nullopt;
    // trimmed() drops the newline; for example "<key> 22050 16" gives three fields.
    const QList<QByteArray> fields = bytes.value().trimmed().split(' ');
    if (fields.size() != 3)
        return std::nullopt;
    bool rateOk = false;
    bool bitsOk = false;
    const uint rate = fields[1].toUInt(&rateOk);
    const ushort bits = fields[2].toUShort(&bitsOk);
    if (!rateOk || !bitsOk)
        return std::nullopt;
    // The day key is not checked here; SoundDiary::savePending() parses it and treats a bad one as
    // no mark.
    return Mark{QString::fromLatin1(fields[0]), WaveFormat::forRecording(rate, bits)};
}

void PendingRecording::remove() const {
    QFile::remove(m_path);
}

} // namespace orendel
