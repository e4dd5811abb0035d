// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scramble.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orendel {

namespace {

quint8 rotateLeft(quint8 value) {
    return static_cast<quint8>((value << 1) | (value >> 7));
}

quint8 rotateRight(quint8 value) {
    return static_cast<quint8>((value >> 1) | (value << 7));
}

} // namespace

void scrambleBuffer(QByteArray& bytes) {
    for (char& byte : bytes)
        byte = static_cast<char>(rotateLeft(static_cast<quint8>(byte) ^ 9));
}

// A search unscrambles every page, pictures and all, so 16 bytes at a time
// where SSE2 is there: each byte shifted right within 16-bit lanes, its
// lowest bit brought to the top, then XORed.
void unscrambleBuffer(QByteArray& bytes) {
    char* data = bytes.data();
    qsizetype at = 0;
#if defined(__SSE2__)
    for (; at + 16 <= bytes.size(); at += 16) {
        auto* block = reinterpret_cast<__m128i*>(data + at);
        const __m128i value = _mm_loadu_si128(block);
        const __m128i right = _mm_and_si128(_mm_srli_epi16(value, 1), _mm_set1_epi8(0x7F));
        const __m128i top =
            _mm_and_si128(_mm_slli_epi16(value, 7), _mm_set1_epi8(static_cast<char>(0x80)));
        _mm_storeu_si128(block, _mm_xor_si128(_mm_or_si128(right, top), _mm_set1_epi8(9)));
    }
#endif
    for (; at < bytes.size(); ++at)
        data[at] = static_cast<char>(rotateRight(static_cast<quint8>(data[at])) ^ 9);
}

} // namespace orendel
