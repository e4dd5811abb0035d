// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfTokenizer.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orendel {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `c` ends a run of text: group braces and escapes, and line ends,
// which in RTF are not text, except in the runs of picture data asked for.
bool endsText(char c, char lineEnd, char lineFeed) {
    return c == '\\' || c == '{' || c == '}' || c == lineEnd || c == lineFeed;
}

// The same for text with its line ends, as a table: one load a byte in the
// loops that look at bytes one by one.
constexpr std::array<bool, 256> TextEnds = [] {
    std::array<bool, 256> ends{};
    for (const char c : {'\\', '{', '}', '\r', '\n'})
        ends[static_cast<quint8>(c)] = true;
    return ends;
}();

bool endsText(char c) {
    return TextEnds[static_cast<quint8>(c)];
}

// An ASCII byte of text.
bool isPlainAscii(char c) {
    return static_cast<quint8>(c) < 0x80 && !endsText(c);
}

// Where the run of text from `pos` ends, or with `asciiOnly` also where a
// byte beyond ASCII comes. Runs of text (pictures' hexadecimal data above
// all) are most of a page, so they are scanned 16 bytes at a time where SSE2
// is there.
qsizetype textEnd(QByteArrayView input, qsizetype pos, bool lineEndsInText,
                  bool asciiOnly = false) {
    // Line ends that are text are looked for as backslashes, which end the
    // run anyway.
    const char lineEnd = lineEndsInText ? '\\' : '\r';
    const char lineFeed = lineEndsInText ? '\\' : '\n';
    const char* data = input.data();
#if defined(__SSE2__)
    const auto equal = [](__m128i block, char c) {
        return _mm_cmpeq_epi8(block, _mm_set1_epi8(c));
    };
    for (; pos + 16 <= input.size(); pos += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        __m128i found =
            _mm_or_si128(_mm_or_si128(equal(block, '\\'), equal(block, '{')), equal(block, '}'));
        if (!lineEndsInText) // picture data, most of the bytes, needs fewer comparisons
            found = _mm_or_si128(found, _mm_or_si128(equal(block, '\r'), equal(block, '\n')));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(found));
        if (asciiOnly)
            mask |= static_cast<unsigned>(_mm_movemask_epi8(block)); // the high bits
        if (mask != 0)
            return pos + std::countr_zero(mask);
    }
#endif
    const auto stops = [&](char c) {
        return endsText(c, lineEnd, lineFeed) || (asciiOnly && static_cast<quint8>(c) >= 0x80);
    };
    while (pos < input.size() && !stops(data[pos]))
        ++pos;
    return pos;
}

// The parameter of a control word at `pos`, clamped to the range of int;
// `pos` moves past it. Works on locals: bytes may alias anything, so a
// position kept in memory would be stored again at every digit.
Q_ALWAYS_INLINE int parameterAt(QByteArrayView input, qsizetype& at, bool& hasParameter) {
    const char* data = input.data();
    qsizetype pos = at;
    const bool negative = pos + 1 < input.size() && data[pos] == '-' && isDigit(data[pos + 1]);
    if (negative)
        ++pos;
    constexpr qint64 limit = std::numeric_limits<int>::max();
    const qsizetype start = pos;
    qint64 value = 0;
    for (; pos < input.size() && isDigit(data[pos]); ++pos) {
        if (value <= limit) // a branch rather than a clamp at every digit
            value = value * 10 + (data[pos] - '0');
    }
    value = std::min(value, limit);
    hasParameter = pos > start;
    at = pos;
    return static_cast<int>(negative ? -value : value);
}

// The space after a control word belongs to the word.
qsizetype afterDelimiter(QByteArrayView input, qsizetype pos) {
    return pos < input.size() && input[pos] == ' ' ? pos + 1 : pos;
}

// The usual \u escape of a letter: "\u", one to five digits naming a
// character of at most 16 bits, and perhaps the space that ends the word.
// Read into `unit` without the bounds checks of the general case: eight
// bytes must be left from `pos`. False, reading nothing, for any other.
Q_ALWAYS_INLINE bool shortEscapeAt(const char* data, qsizetype& pos, char16_t& unit) {
    const char* p = data + pos;
    if (p[0] != '\\' || p[1] != 'u' || !isDigit(p[2]))
        return false;
    int value = p[2] - '0';
    int digits = 1;
    // Greek letters have three digits, Cyrillic four: each digit taken by a
    // branch of its own, which the processor foresees within a word, and
    // the position moved by a constant on each path, so that the next
    // escape's bytes can be read before this one's are looked at.
    const auto take = [&](int at) {
        if (!isDigit(p[at]))
            return false;
        value = value * 10 + (p[at] - '0');
        digits = at - 1;
        return true;
    };
    if (take(3) && take(4) && take(5) && take(6) && isDigit(p[7]))
        return false; // six digits or more
    if (value > 0xFFFF)
        return false;
    unit = static_cast<char16_t>(value);
    pos += 2 + digits;
    if (Q_UNLIKELY(data[pos] == ' ')) // a branch, not a select, for the same reason
        ++pos;
    return true;
}

// Makes room for `count` more units at the end of `units` and returns it.
// The room grows by doubling, as append() does: resize() alone would grow it
// to the exact size, copying all units again at every step of a long run.
Q_ALWAYS_INLINE char16_t* appendRoom(RtfTokenizer::Units& units, qsizetype count) {
    const qsizetype size = units.size();
    if (Q_UNLIKELY(size + count > units.capacity()))
        units.reserve(std::max(size + count, 2 * units.capacity()));
    units.resize(size + count);
    return units.data() + size;
}

// \uN counts in signed 16 bits, so characters above 32767 come negative.
Q_ALWAYS_INLINE void appendCharacter(RtfTokenizer::Units& units, int value) {
    const qint64 code = value < 0 ? qint64{value} + 0x10000 : value;
    if (code < 0 || code > 0x10FFFF)
        return;
    const char32_t character = static_cast<char32_t>(code);
    if (QChar::requiresSurrogates(character)) {
        units.append(QChar::highSurrogate(character));
        units.append(QChar::lowSurrogate(character));
    } else {
        units.append(static_cast<char16_t>(character));
    }
}

} // namespace

// Tokens are filled in place and returned from one named object: a token
// copied whole right after its fields were stored makes the processor wait
// for those stores, which cost more than the reading itself.
RtfTokenizer::Token RtfTokenizer::next(bool lineEndsInText) {
    Token token;
    while (token.kind == Kind::End && m_pos < m_input.size()) {
        switch (m_input[m_pos]) {
        case '{':
            ++m_pos;
            token.kind = Kind::GroupStart;
            break;
        case '}':
            ++m_pos;
            token.kind = Kind::GroupEnd;
            break;
        case '\\':
            ++m_pos;
            afterBackslash(token); // a cut escape leaves no token: read on
            break;
        case '\r':
        case '\n':
            ++m_pos;
            break;
        default:
            text(token, lineEndsInText);
        }
    }
    return token;
}

void RtfTokenizer::appendUnicode(Units& units, int value) {
    appendCharacter(units, value);
}

// One loop with the position in a local.
int RtfTokenizer::readRun(int skip, int fallback, RunText text, Units& units) {
    const QByteArrayView input = m_input;
    qsizetype pos = m_pos;
    int left = skip;
    for (;;) {
        for (; left > 0 && pos < input.size() && !endsText(input[pos]); --left)
            ++pos;
        if (left > 0 || pos >= input.size())
            break;
        const char c = input[pos];
        char16_t unit = 0;
        if (pos + 8 <= input.size() && shortEscapeAt(input.data(), pos, unit)) {
            units.append(unit);
            left = fallback;
            // The letters of Greek and Cyrillic words: escape after escape,
            // each with one plain byte of fallback (the loop is entered only
            // when `fallback` is 1), read in a loop of their own.
            while (left == 1 && pos < input.size() && !endsText(input[pos])) {
                ++pos;
                left = 0;
                if (pos + 9 > input.size())
                    break;
                // The space between two words is read on the way.
                if (input[pos] == ' ' && input[pos + 1] == '\\' && text.ascii) {
                    units.append(u' ');
                    ++pos;
                }
                if (!shortEscapeAt(input.data(), pos, unit))
                    break;
                units.append(unit);
                left = 1;
            }
        } else if (c == '\\' && pos + 2 < input.size() && input[pos + 1] == 'u' &&
                   !isLetter(input[pos + 2])) {
            pos += 2;
            bool hasParameter = false;
            appendCharacter(units, parameterAt(input, pos, hasParameter));
            pos = afterDelimiter(input, pos);
            left = fallback;
        } else if (c == '\\' && text.bytePage && pos + 3 < input.size() && input[pos + 1] == '\'' &&
                   hexDigitValue(input[pos + 2]) >= 0 && hexDigitValue(input[pos + 3]) >= 0) {
            const char32_t character = text.bytePage->byteCharacter(static_cast<char>(
                hexDigitValue(input[pos + 2]) * 16 + hexDigitValue(input[pos + 3])));
            if (QChar::requiresSurrogates(character))
                break;
            units.append(static_cast<char16_t>(character));
            pos += 4;
        } else if (c == '\r' || c == '\n') {
            ++pos; // line ends are not text
        } else if (text.ascii && isPlainAscii(c)) {
            // Mostly a space or a comma between words: looked at one by one
            // before the scan for longer text is set up.
            qsizetype end = pos + 1;
            while (end < input.size() && end < pos + 16 && isPlainAscii(input[end]))
                ++end;
            if (end == pos + 16)
                end = textEnd(input, end, false, true);
            std::copy(input.data() + pos, input.data() + end, appendRoom(units, end - pos));
            pos = end;
        } else {
            break;
        }
    }
    m_pos = pos;
    return left;
}

void RtfTokenizer::afterBackslash(Token& token) {
    if (m_pos >= m_input.size())
        return;
    const char c = m_input[m_pos];
    if (isLetter(c)) {
        controlWord(token);
        return;
    }
    ++m_pos;
    if (c == '\'') {
        hexByte(token);
        return;
    }
    token.kind = Kind::ControlSymbol;
    token.symbol = c;
}

void RtfTokenizer::controlWord(Token& token) {
    const qsizetype start = m_pos;
    while (m_pos < m_input.size() && isLetter(m_input[m_pos]))
        ++m_pos;
    token.kind = Kind::ControlWord;
    token.text = m_input.sliced(start, m_pos - start);
    token.parameter = parameterAt(m_input, m_pos, token.hasParameter);
    m_pos = afterDelimiter(m_input, m_pos);
    if (token.text.size() == 3 && token.text == "bin")
        binary(token);
}

// The data of \binN: the word's token becomes the data's, with N bytes.
void RtfTokenizer::binary(Token& token) {
    const int count = token.hasParameter ? token.parameter : 0;
    const qsizetype length = std::clamp<qsizetype>(count, 0, m_input.size() - m_pos);
    token.kind = Kind::Binary;
    token.text = m_input.sliced(m_pos, length);
    m_pos += length;
}

// A \'h escape cut short leaves no token.
void RtfTokenizer::hexByte(Token& token) {
    const int high = m_pos < m_input.size() ? hexDigitValue(m_input[m_pos]) : -1;
    const int low = m_pos + 1 < m_input.size() ? hexDigitValue(m_input[m_pos + 1]) : -1;
    if (high < 0 || low < 0) {
        m_pos += high < 0 ? 0 : 1;
        return;
    }
    m_pos += 2;
    token.kind = Kind::HexByte;
    token.symbol = static_cast<char>(high * 16 + low);
}

void RtfTokenizer::text(Token& token, bool lineEndsInText) {
    const qsizetype start = m_pos;
    m_pos = textEnd(m_input, m_pos, lineEndsInText);
    token.kind = Kind::Text;
    token.text = m_input.sliced(start, m_pos - start);
}

} // namespace orendel
