// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfContentSink.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orendel {

namespace {

// 0xFDD0 and 0xFDD1 are the characters that QTextDocument uses to mark the start and end of
// frames.
bool isStructural(char16_t c) {
    return (c < 0x20 && c != '\t') || c == QChar::ParagraphSeparator ||
           c == QChar::ObjectReplacementCharacter || c == 0xFDD0 || c == 0xFDD1;
}

char16_t unitOf(QChar c) {
    return c.unicode();
}

char16_t unitOf(char c) {
    // The byte goes through quint8 so Latin-1 characters above 0x7F become 0x80–0xFF instead of
    // negative values.
    return static_cast<quint8>(c);
}

// Whether the text holds a character sinks drop. Text is appended a run at
// a time and this looks at every character of a page, so it looks at 16
// bytes at a time where SSE2 is there; the rest one at a time.
bool holdsStructural(QLatin1StringView text) {
    qsizetype at = 0;
#if defined(__SSE2__)
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        // The unsigned minimum with 0x1F equals the byte only when the byte is at most 0x1F; for
        // 0x41 the minimum is 0x1F, which differs.
        const __m128i control =
            _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x1F)), block); // below 0x20
        const __m128i tab = _mm_cmpeq_epi8(block, _mm_set1_epi8('\t'));
        // Tab lanes are cleared; any byte left means a control character. Latin-1 cannot hold the
        // other dropped characters, which lie above 0xFF.
        if (_mm_movemask_epi8(_mm_andnot_si128(tab, control)) != 0)
            return true;
    }
#endif
    // The tail shorter than 16 bytes, or the whole text without SSE2, is checked one character at
    // a time.
    return std::ranges::any_of(text.sliced(at), [](char c) { return isStructural(unitOf(c)); });
}

bool holdsStructural(QStringView text) {
    qsizetype at = 0;
#if defined(__SSE2__)
    const auto equal = [](__m128i block, int unit) {
        return _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(unit)));
    };
    for (; at + 8 <= text.size(); at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.utf16() + at));
        const __m128i control = _mm_cmpeq_epi16(
            _mm_and_si128(block, _mm_set1_epi16(static_cast<short>(0xFFE0))), _mm_setzero_si128());
        const __m128i special =
            _mm_or_si128(_mm_or_si128(equal(block, QChar::ParagraphSeparator),
                                      equal(block, QChar::ObjectReplacementCharacter)),
                         _mm_or_si128(equal(block, 0xFDD0), equal(block, 0xFDD1)));
        const __m128i dropped =
            _mm_or_si128(_mm_andnot_si128(equal(block, '\t'), control), special);
        // movemask gives two bits per 16-bit lane; any set bit is enough to decide.
        if (_mm_movemask_epi8(dropped) != 0)
            return true;
    }
#endif
    return std::ranges::any_of(text.sliced(at), [](QChar c) { return isStructural(unitOf(c)); });
}

template <typename View> void appendFiltered(QString& out, View text) {
    const auto structural = [](auto c) { return isStructural(unitOf(c)); };
    // Text with nothing to drop is appended in one call, which is the usual case.
    if (!holdsStructural(text)) {
        out.append(text);
        return;
    }
    // Otherwise the text is copied character by character, skipping each dropped one.
    for (const auto c : text) {
        if (!structural(c))
            out.append(QChar(unitOf(c)));
    }
}

} // namespace

void RtfContentSink::appendKept(QString& out, QStringView text) {
    appendFiltered(out, text);
}

void RtfContentSink::appendKept(QString& out, QLatin1StringView text) {
    appendFiltered(out, text);
}

bool RtfContentSink::keepsAll(QStringView text) {
    return !holdsStructural(text);
}

bool RtfContentSink::keepsAll(QLatin1StringView text) {
    return !holdsStructural(text);
}

} // namespace orendel
