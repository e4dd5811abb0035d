// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteWriter.h"

namespace orendel {

void ByteWriter::writeU8(quint8 value) {
    m_data.append(static_cast<char>(value));
}

void ByteWriter::writeU16(quint16 value) {
    // Low byte first: 0x1234 is appended as 34 12, the order in which ByteReader reads it back.
    writeU8(static_cast<quint8>(value & 0xFF));
    writeU8(static_cast<quint8>(value >> 8));
}

void ByteWriter::writeU32(quint32 value) {
    // The low half comes first, so 0x12345678 becomes 78 56 34 12.
    writeU16(static_cast<quint16>(value & 0xFFFF));
    writeU16(static_cast<quint16>(value >> 16));
}

void ByteWriter::writeBytes(QByteArrayView bytes) {
    m_data.append(bytes);
}

} // namespace orendel
