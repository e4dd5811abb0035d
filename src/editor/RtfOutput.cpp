// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfOutput.h"

#include <QChar>

#include <algorithm>
#include <optional>

namespace orendel {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";
constexpr qsizetype HexBytesPerLine = 64;

// How many characters at the start of `text` RTF takes as they are.
qsizetype plainLength(QStringView text) {
    const auto special = [](QChar c) {
        const char16_t unit = c.unicode();
        return unit < 0x20 || unit >= 0x80 || unit == '\\' || unit == '{' || unit == '}';
    };
    return std::ranges::find_if(text, special) - text.begin();
}

} // namespace

void RtfOutput::word(std::string_view name) {
    m_bytes += '\\';
    m_bytes.append(name.data(), static_cast<qsizetype>(name.size()));
    m_delimit = true;
}

void RtfOutput::word(std::string_view name, int parameter) {
    word(name);
    m_bytes += QByteArray::number(parameter);
}

void RtfOutput::raw(std::string_view bytes) {
    m_bytes.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    m_delimit = false;
}

void RtfOutput::text(QStringView text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype plain = plainLength(text.sliced(i));
        if (plain > 0) {
            appendPlain(text.sliced(i, plain));
            i += plain;
            continue;
        }
        const char16_t unit = text[i++].unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            const char escaped[] = {'\\', static_cast<char>(unit)};
            raw(std::string_view(escaped, 2));
        } else if (unit == '\t') {
            word("tab");
        } else if (unit == QChar::LineSeparator) {
            word("line");
        } else if (unit >= 0x80) {
            character(unit); // other control characters have no place in a page
        }
    }
}

// ASCII that RTF takes as it is, copied in one piece.
void RtfOutput::appendPlain(QStringView text) {
    if (m_delimit)
        m_bytes += ' ';
    m_delimit = false;
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + text.size());
    char* out = m_bytes.data() + start;
    for (const QChar c : text)
        *out++ = static_cast<char>(c.unicode());
}

// A character beyond ASCII: its Windows-1252 byte, else \uN (negative above
// 32767, one per half of a surrogate pair) with '?' for older readers.
void RtfOutput::character(char16_t unit) {
    const std::optional<QByteArray> encoded = m_codePage.encode(char32_t{unit});
    if (encoded && encoded->size() == 1) {
        const quint8 byte = static_cast<quint8>(encoded->front());
        m_bytes += "\\'";
        m_bytes += HexDigits[byte >> 4];
        m_bytes += HexDigits[byte & 0xF];
    } else {
        m_bytes += "\\u";
        m_bytes += QByteArray::number(static_cast<qint16>(unit));
        m_bytes += '?';
    }
    m_delimit = false;
}

void RtfOutput::hex(QByteArrayView data) {
    const qsizetype lines = (data.size() + HexBytesPerLine - 1) / HexBytesPerLine;
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + data.size() * 2 + lines * 2);
    char* out = m_bytes.data() + start;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const quint8 byte = static_cast<quint8>(data[i]);
        *out++ = HexDigits[byte >> 4];
        *out++ = HexDigits[byte & 0xF];
        if ((i + 1) % HexBytesPerLine == 0 || i + 1 == data.size()) {
            *out++ = '\r';
            *out++ = '\n';
        }
    }
    m_delimit = false;
}

void RtfOutput::lineEnd() {
    m_bytes += "\r\n"; // also ends the control word before it
    m_delimit = false;
}

} // namespace orendel
