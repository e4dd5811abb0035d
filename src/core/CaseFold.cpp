// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseFold.h"

#include <QChar>

#include <array>

namespace orendel {

namespace {

// A folded character takes at most three bytes per UTF-16 unit it came from.
constexpr qsizetype MaxBytesPerUnit = 3;

char* appendUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Characters below U+0800 (Latin, Greek, Cyrillic, ...) fold by a table
// built once: a lookup instead of a call into Qt for every letter.
constexpr char32_t TableEnd = 0x800;
using FoldTable = std::array<char32_t, TableEnd>;

const FoldTable& foldTable() {
    static const FoldTable table = [] {
        FoldTable folded{};
        for (char32_t c = 0; c < TableEnd; ++c)
            folded[c] = QChar::toCaseFolded(c);
        return folded;
    }();
    return table;
}

// Folds the character that starts at `at`, a surrogate pair counting as one,
// and returns where the next one starts.
const char16_t* foldOne(const char16_t* at, const char16_t* end, const FoldTable& table,
                        char*& out) {
    const char16_t unit = *at++;
    if (unit < TableEnd) {
        out = appendUtf8(out, table[unit]);
    } else if (QChar::isHighSurrogate(unit) && at != end && QChar::isLowSurrogate(*at)) {
        out = appendUtf8(out, QChar::toCaseFolded(QChar::surrogateToUcs4(unit, *at)));
        return at + 1;
    } else {
        out = QChar::isSurrogate(unit) ? appendUtf8(out, '?')
                                       : appendUtf8(out, QChar::toCaseFolded(char32_t{unit}));
    }
    return at;
}

} // namespace

QByteArray caseFoldedUtf8(QStringView text) {
    QByteArray bytes(text.size() * MaxBytesPerUnit, Qt::Uninitialized);
    char* out = bytes.data();
    const FoldTable& table = foldTable();
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    while (at != end) {
        if (*at < 0x80) {
            const char16_t c = *at++;
            *out++ = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        } else {
            at = foldOne(at, end, table, out);
        }
    }
    bytes.truncate(out - bytes.data());
    bytes.squeeze();
    return bytes;
}

} // namespace orendel
