// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>
#include <optional>

namespace orendel {

// A Windows code page (1252, 936, ...) as the system's iconv knows it, for the
// 8-bit text of stored files. Single-byte pages are turned into tables once,
// so that converting long texts costs a lookup per character.
class CodePage {
public:
    static constexpr int Windows1252 = 1252;

    // An unknown number falls back to Windows-1252.
    explicit CodePage(int number = Windows1252);

    int number() const { return m_number; }
    bool isSingleByte() const { return m_singleByte; }

    // Bytes the page cannot decode become U+FFFD.
    QString decode(QByteArrayView bytes) const;
    // The character of one byte of a single-byte page, as decode() gives it.
    char32_t byteCharacter(char byte) const { return m_toUnicode[static_cast<quint8>(byte)]; }
    // The bytes of one character in this page, or nothing when it has none.
    std::optional<QByteArray> encode(char32_t character) const;
    // The whole text in this page, or nothing when any character is missing.
    std::optional<QByteArray> encode(const QString& text) const;

private:
    bool buildSingleByteTables();
    QString decodeMultiByte(QByteArrayView bytes) const;

    int m_number = Windows1252;
    bool m_singleByte = false;
    std::array<char32_t, 256> m_toUnicode{};
    QHash<char32_t, char> m_fromUnicode;
};

// Text of a stored 8-bit string: UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1252 (what the Windows program wrote).
QString decodeStoredText(QByteArrayView bytes);

} // namespace orendel
