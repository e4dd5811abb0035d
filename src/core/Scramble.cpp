// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scramble.h"

#include "CpuFeatures.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(ORENDEL_AVX2_AT_RUN_TIME)
#include <immintrin.h>
#endif

namespace orendel {

namespace {

quint8 rotateLeft(quint8 value) {
    return static_cast<quint8>((value << 1) | (value >> 7));
}

quint8 rotateRight(quint8 value) {
    return static_cast<quint8>((value >> 1) | (value << 7));
}

#if defined(ORENDEL_AVX2_AT_RUN_TIME)
// The same as unscrambleBuffer's SSE2 loop, 32 bytes at a time. Returns
// where it stopped.
[[gnu::target("avx2")]] qsizetype unscrambleAvx2(char* data, qsizetype size) {
    qsizetype at = 0;
    for (; at + 32 <= size; at += 32) {
        auto* block = reinterpret_cast<__m256i*>(data + at);
        const __m256i value = _mm256_loadu_si256(block);
        const __m256i right = _mm256_and_si256(_mm256_srli_epi16(value, 1), _mm256_set1_epi8(0x7F));
        const __m256i top = _mm256_and_si256(_mm256_slli_epi16(value, 7),
                                             _mm256_set1_epi8(static_cast<char>(0x80)));
        _mm256_storeu_si256(block,
                            _mm256_xor_si256(_mm256_or_si256(right, top), _mm256_set1_epi8(9)));
    }
    return at;
}
#endif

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
#if defined(ORENDEL_AVX2_AT_RUN_TIME)
    if (hasAvx2())
        at = unscrambleAvx2(data, bytes.size());
#endif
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
