// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveString.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "CodePage.h"

#include <QStringDecoder>

namespace orendel {

namespace {

// A first byte of 0xFF means the length does not fit one byte and more bytes follow.
constexpr quint8 ByteEscape = 0xFF;
constexpr quint16 WordEscape = 0xFFFF;
// In place of a 2-byte length, 0xFFFE announces wide text, so 2-byte lengths stop below it.
constexpr quint16 WideMarker = 0xFFFE;

struct LengthPrefix {
    quint32 length = 0;
    bool wide = false;
};

// The prefix after a wide marker is read with allowWideMarker false, so wide markers cannot nest.
std::optional<LengthPrefix> readLengthPrefix(ByteReader& reader, bool allowWideMarker) {
    LengthPrefix prefix;
    const quint8 byteLength = reader.readU8();
    if (byteLength != ByteEscape) {
        prefix.length = byteLength;
    } else if (const quint16 wordLength = reader.readU16(); wordLength == WideMarker) {
        if (!allowWideMarker)
            return std::nullopt;
        std::optional<LengthPrefix> inner = readLengthPrefix(reader, false);
        if (!inner)
            return std::nullopt;
        prefix.length = inner->length;
        prefix.wide = true;
    } else if (wordLength == WordEscape) {
        prefix.length = reader.readU32();
    } else {
        prefix.length = wordLength;
    }
    // Reads past the end yield zeros instead of stopping, so the ok flag is checked once after all
    // of them.
    if (!reader.ok())
        return std::nullopt;
    return prefix;
}

void writeLength(ByteWriter& writer, quint32 length) {
    // For example, 254 is written as one byte, while 255 becomes FF FF 00.
    if (length < ByteEscape) {
        writer.writeU8(static_cast<quint8>(length));
        return;
    }
    writer.writeU8(ByteEscape);
    if (length < WideMarker) {
        writer.writeU16(static_cast<quint16>(length));
        return;
    }
    writer.writeU16(WordEscape);
    writer.writeU32(length);
}

bool isAscii(const QString& text) {
    for (QChar character : text) {
        if (character.unicode() > 0x7F)
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> readArchiveString(ByteReader& reader) {
    const std::optional<LengthPrefix> prefix = readLengthPrefix(reader, true);
    if (!prefix)
        return std::nullopt;
    // A wide length counts UTF-16 units of two bytes each; qint64 keeps a 4-byte length doubled
    // from overflowing.
    const qint64 byteCount = prefix->wide ? qint64{prefix->length} * 2 : prefix->length;
    // A length beyond the remaining bytes gives nothing rather than a shortened string.
    if (byteCount > reader.remaining())
        return std::nullopt;
    const QByteArray bytes = reader.readBytes(static_cast<qsizetype>(byteCount));
    if (prefix->wide)
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    return decodeStoredText(bytes);
}

void writeArchiveString(ByteWriter& writer, const QString& text) {
    // Every character of ASCII text is one Latin-1 byte of the same value.
    if (isAscii(text)) {
        const QByteArray bytes = text.toLatin1();
        writeLength(writer, static_cast<quint32>(bytes.size()));
        writer.writeBytes(bytes);
        return;
    }
    // Wide strings begin FF FE FF, the escape byte and then the marker in little-endian order.
    writer.writeU8(ByteEscape);
    writer.writeU16(WideMarker);
    // The length counts UTF-16 units, so a character beyond U+FFFF counts as two.
    writeLength(writer, static_cast<quint32>(text.size()));
    for (QChar character : text)
        writer.writeU16(character.unicode());
}

} // namespace orendel
