// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseFold.h"

#include <QChar>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orendel {

namespace {

// A folded character takes at most three bytes per UTF-16 unit it came from.
constexpr qsizetype MaxBytesPerUnit = 3;

Q_ALWAYS_INLINE char* appendUtf8(char* out, char32_t c) {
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
// built once: a lookup instead of a call into Qt for every letter. Each
// entry holds the folded character's UTF-8, lowest byte first, and in its
// top byte the number of bytes (at most three: all fold within U+FFFF).
constexpr char16_t TableEnd = 0x800;
using FoldTable = std::array<quint32, TableEnd>;

const FoldTable& foldTable() {
    static const FoldTable table = [] {
        FoldTable folded{};
        for (char16_t c = 0; c < TableEnd; ++c) {
            char bytes[4] = {};
            const auto length =
                static_cast<quint32>(appendUtf8(bytes, QChar::toCaseFolded(char32_t{c})) - bytes);
            const auto byte = [&bytes](int i) { return quint32{static_cast<quint8>(bytes[i])}; };
            folded[c] = byte(0) | byte(1) << 8 | byte(2) << 16 | length << 24;
        }
        return folded;
    }();
    return table;
}

// Writes the entry whole, in one store: the bytes beyond the character are
// overwritten next, as every unit leaves room for three and one more byte is
// kept at the end.
Q_ALWAYS_INLINE void appendEntry(char*& out, quint32 entry) {
    const quint32 bytes = qToLittleEndian(entry);
    std::memcpy(out, &bytes, sizeof bytes);
    out += entry >> 24;
}

// Folds the character that starts at `at`, a surrogate pair counting as one,
// and returns where the next one starts.
Q_ALWAYS_INLINE const char16_t* foldOne(const char16_t* at, const char16_t* end,
                                        const FoldTable& table, char*& out) {
    const char16_t unit = *at++;
    if (unit < TableEnd) {
        appendEntry(out, table[unit]);
    } else if (QChar::isHighSurrogate(unit) && at != end && QChar::isLowSurrogate(*at)) {
        out = appendUtf8(out, QChar::toCaseFolded(QChar::surrogateToUcs4(unit, *at)));
        return at + 1;
    } else {
        out = QChar::isSurrogate(unit) ? appendUtf8(out, '?')
                                       : appendUtf8(out, QChar::toCaseFolded(char32_t{unit}));
    }
    return at;
}

#if defined(__SSE2__)
// The 16 ASCII bytes of `bytes` with capitals made small.
__m128i foldedAscii(__m128i bytes) {
    const __m128i capital = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                          _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
    return _mm_add_epi8(bytes, _mm_and_si128(capital, _mm_set1_epi8('a' - 'A')));
}
#endif

// Folds 16 units at `at` to `out` when all are ASCII, 16 at a time where
// SSE2 is there; most of a page's text is.
bool foldAscii16(const char16_t* at, char* out) {
#if defined(__SSE2__)
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8));
    const __m128i beyondAscii =
        _mm_and_si128(_mm_or_si128(low, high), _mm_set1_epi16(static_cast<short>(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyondAscii, _mm_setzero_si128())) != 0xFFFF)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), foldedAscii(_mm_packus_epi16(low, high)));
    return true;
#else
    Q_UNUSED(at);
    Q_UNUSED(out);
    return false;
#endif
}

// The same for 16 Latin-1 bytes.
bool foldAscii16(const char* at, char* out) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    if (_mm_movemask_epi8(bytes) != 0)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), foldedAscii(bytes));
    return true;
#else
    Q_UNUSED(at);
    Q_UNUSED(out);
    return false;
#endif
}

// Folds the units from `at` up to `stop` (or just past it, to end a
// surrogate pair) one character at a time.
const char16_t* foldEach(const char16_t* at, const char16_t* stop, const char16_t* end,
                         const FoldTable& table, char*& out) {
    while (at < stop)
        at = foldOne(at, end, table, out);
    return at;
}

// Latin-1 characters are all in the table.
const char* foldEach(const char* at, const char* stop, const char*, const FoldTable& table,
                     char*& out) {
    for (; at < stop; ++at)
        appendEntry(out, table[static_cast<quint8>(*at)]);
    return at;
}

// Appends the folded UTF-8 of the `size` characters at `at` to `bytes`.
template <typename Unit> void appendFolded(QByteArray& bytes, const Unit* at, qsizetype size) {
    const qsizetype start = bytes.size();
    bytes.resize(start + size * MaxBytesPerUnit + 1);
    char* out = bytes.data() + start;
    const FoldTable& table = foldTable();
    const Unit* const end = at + size;
    while (at != end) {
        if (end - at >= 16 && foldAscii16(at, out)) {
            at += 16;
            out += 16;
        } else {
            at = foldEach(at, std::min(at + 16, end), end, table, out);
        }
    }
    bytes.truncate(out - bytes.data());
}

} // namespace

QByteArray caseFoldedUtf8(QStringView text) {
    QByteArray bytes;
    appendCaseFoldedUtf8(bytes, text);
    bytes.squeeze();
    return bytes;
}

void appendCaseFoldedUtf8(QByteArray& bytes, QStringView text) {
    appendFolded(bytes, text.utf16(), text.size());
}

void appendCaseFoldedUtf8(QByteArray& bytes, QLatin1StringView text) {
    appendFolded(bytes, text.data(), text.size());
}

} // namespace orendel
