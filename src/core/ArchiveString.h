// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace orendel {

class ByteReader;
class ByteWriter;

// The length-prefixed strings of the configuration and alarm files.
// Lengths: 1 byte below 255; else 0xFF and 2 bytes below 0xFFFE; else 0xFF,
// 0xFFFF and 4 bytes. After 0xFF the marker 0xFFFE announces UTF-16LE text
// with a length prefix of its own.

// Reads one string; nothing when the bytes end before the string does.
std::optional<QString> readArchiveString(ByteReader& reader);

// Plain ASCII text is written narrow, byte for byte; any other text in the
// wide form, so that no character is lost.
void writeArchiveString(ByteWriter& writer, const QString& text);

} // namespace orendel
