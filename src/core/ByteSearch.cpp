// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteSearch.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orendel {

namespace {

// The caller makes sure that wanted.size() bytes exist from `at` on.
bool matchesAt(const char* at, QByteArrayView wanted) {
    return std::memcmp(at, wanted.data(), static_cast<size_t>(wanted.size())) == 0;
}

} // namespace

bool containsBytes(QByteArrayView text, QByteArrayView wanted) {
    const qsizetype k = wanted.size();
    if (k == 0)
        return true;
    if (k > text.size())
        return false;
    const char* data = text.data();
    qsizetype start = 0;
#if defined(__SSE2__)
    // Every one of the 16 lanes holds the first byte of `wanted`, and in `last` its last byte, so
    // one comparison tests 16 positions.
    const __m128i first = _mm_set1_epi8(wanted.front());
    const __m128i last = _mm_set1_epi8(wanted.back());
    // Block at `start` covers the positions start .. start + 15; their last
    // bytes lie at most at start + 15 + k - 1, inside the text.
    for (; start + 15 + k - 1 < text.size(); start += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start));
        const __m128i tails =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start + k - 1));
        // Bit i is set where position start + i has both the first and the last byte of `wanted`;
        // only those positions get a full comparison.
        auto candidates = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, last))));
        // Clearing the lowest set bit each turn visits the candidates in order: 0b1010 checks
        // offsets 1 and then 3.
        for (; candidates != 0; candidates &= candidates - 1) {
            if (matchesAt(data + start + std::countr_zero(candidates), wanted))
                return true;
        }
    }
#endif
    // Finishes the positions the blocks could not cover without reading past the text, starting
    // where they stopped, or at 0 without SSE2.
    for (qsizetype at = start; at + k <= text.size(); ++at) {
        if (data[at] == wanted.front() && matchesAt(data + at, wanted))
            return true;
    }
    return false;
}

} // namespace orendel
