// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <utility>

namespace orendel {

// Appends little-endian integers and byte runs to a growing block of bytes.
class ByteWriter {
public:
    void writeU8(quint8 value);
    void writeU16(quint16 value);
    void writeU32(quint32 value);
    void writeBytes(QByteArrayView bytes);

    const QByteArray& data() const& { return m_data; }
    QByteArray take() { return std::exchange(m_data, {}); }

private:
    QByteArray m_data;
};

} // namespace orendel
