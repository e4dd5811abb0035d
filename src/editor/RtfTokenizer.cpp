// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace orendel {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters that end a run of text. Line ends in RTF are not text. A table,
// since runs of text (pictures' hexadecimal data above all) are most of a page.
constexpr std::array<bool, 256> TextEnds = [] {
    std::array<bool, 256> ends{};
    for (const char c : {'\\', '{', '}', '\r', '\n'})
        ends[static_cast<quint8>(c)] = true;
    return ends;
}();

bool endsText(char c) {
    return TextEnds[static_cast<quint8>(c)];
}

RtfTokenizer::Token tokenOf(RtfTokenizer::Kind kind) {
    RtfTokenizer::Token token;
    token.kind = kind;
    return token;
}

} // namespace

int RtfTokenizer::hexDigitValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfTokenizer::Token RtfTokenizer::next() {
    while (m_pos < m_input.size()) {
        const char c = m_input[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return tokenOf(Kind::GroupStart);
        case '}':
            ++m_pos;
            return tokenOf(Kind::GroupEnd);
        case '\\': {
            ++m_pos;
            const Token token = afterBackslash();
            if (token.kind != Kind::End)
                return token;
            break; // a cut escape: nothing to report, read on
        }
        case '\r':
        case '\n':
            ++m_pos;
            break;
        default:
            return text();
        }
    }
    return {};
}

RtfTokenizer::Token RtfTokenizer::afterBackslash() {
    if (m_pos >= m_input.size())
        return {};
    const char c = m_input[m_pos];
    if (isLetter(c))
        return controlWord();
    ++m_pos;
    if (c == '\'')
        return hexByte();
    Token token = tokenOf(Kind::ControlSymbol);
    token.symbol = c;
    return token;
}

RtfTokenizer::Token RtfTokenizer::controlWord() {
    const qsizetype start = m_pos;
    while (m_pos < m_input.size() && isLetter(m_input[m_pos]))
        ++m_pos;
    Token token = tokenOf(Kind::ControlWord);
    token.text = m_input.sliced(start, m_pos - start);
    readParameter(token);
    if (m_pos < m_input.size() && m_input[m_pos] == ' ')
        ++m_pos; // the delimiter belongs to the word
    if (token.text == "bin")
        return binary(token.hasParameter ? token.parameter : 0);
    return token;
}

void RtfTokenizer::readParameter(Token& token) {
    const bool negative =
        m_pos + 1 < m_input.size() && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1]);
    if (negative)
        ++m_pos;
    constexpr qint64 limit = std::numeric_limits<int>::max();
    qint64 value = 0;
    while (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
        value = std::min(value * 10 + (m_input[m_pos] - '0'), limit);
        token.hasParameter = true;
        ++m_pos;
    }
    token.parameter = static_cast<int>(negative ? -value : value);
}

RtfTokenizer::Token RtfTokenizer::binary(int count) {
    const qsizetype length = std::clamp<qsizetype>(count, 0, m_input.size() - m_pos);
    Token token = tokenOf(Kind::Binary);
    token.text = m_input.sliced(m_pos, length);
    m_pos += length;
    return token;
}

RtfTokenizer::Token RtfTokenizer::hexByte() {
    const int high = m_pos < m_input.size() ? hexDigitValue(m_input[m_pos]) : -1;
    const int low = m_pos + 1 < m_input.size() ? hexDigitValue(m_input[m_pos + 1]) : -1;
    if (high < 0 || low < 0) {
        m_pos += high < 0 ? 0 : 1;
        return {};
    }
    m_pos += 2;
    Token token = tokenOf(Kind::HexByte);
    token.symbol = static_cast<char>(high * 16 + low);
    return token;
}

RtfTokenizer::Token RtfTokenizer::text() {
    const qsizetype start = m_pos;
    const char* data = m_input.data();
    while (m_pos < m_input.size() && !endsText(data[m_pos]))
        ++m_pos;
    Token token = tokenOf(Kind::Text);
    token.text = m_input.sliced(start, m_pos - start);
    return token;
}

} // namespace orendel
