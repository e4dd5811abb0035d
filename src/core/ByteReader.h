// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace orendel {

// Reads little-endian integers and byte runs from a block of bytes. Reading
// past the end never touches memory outside the block: it yields zeros (or an
// empty run), clears the ok flag, and every later read fails too.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView data) : m_data(data) {}
    // The reader only views its bytes: a temporary array would vanish under it.
    explicit ByteReader(QByteArray&&) = delete;

    quint8 readU8();
    quint16 readU16();
    quint32 readU32();
    QByteArray readBytes(qsizetype count);
    void skip(qsizetype count);

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }

    // True when `count` more bytes are present; clears the ok flag otherwise.
    bool require(qsizetype count);

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

} // namespace orendel
