// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteReader.h"

namespace orendel {

// After one failure every later require() fails, so a caller may check ok() once at the end; a
// negative count fails too.
bool ByteReader::require(qsizetype count) {
    if (!m_ok || count < 0 || count > remaining()) {
        m_ok = false;
        return false;
    }
    return true;
}

quint8 ByteReader::readU8() {
    if (!require(1))
        return 0;
    return static_cast<quint8>(m_data[m_pos++]);
}

quint16 ByteReader::readU16() {
    if (!require(2))
        return 0;
    // The low byte is read in its own statement so that it is surely taken first: the bytes 34 12
    // read as 0x1234.
    const quint16 low = readU8();
    return static_cast<quint16>(low | (readU8() << 8));
}

quint32 ByteReader::readU32() {
    if (!require(4))
        return 0;
    const quint32 low = readU16();
    return low | (quint32{readU16()} << 16);
}

QByteArray ByteReader::readBytes(qsizetype count) {
    if (!require(count))
        return {};
    // The slice is copied into a new array, so the result outlives the viewed block.
    QByteArray bytes = m_data.sliced(m_pos, count).toByteArray();
    m_pos += count;
    return bytes;
}

void ByteReader::skip(qsizetype count) {
    if (require(count))
        m_pos += count;
}

} // namespace orendel
