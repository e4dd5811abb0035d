// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <optional>

namespace orendel {

// Splits RTF into its tokens: group braces, control words with their
// parameter, control symbols, \'hh bytes, runs of text and \bin data.
// Parameters are clamped to the range of int, \bin never reaches past the
// end of the input, and a cut \'h escape is dropped, so any input is read
// once from start to end.
class RtfTokenizer {
public:
    enum class Kind {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,
        ControlSymbol,
        HexByte,
        Text,
        Binary
    };

    struct Token {
        Kind kind = Kind::End;
        QByteArrayView text; // a control word's name, a run of text or \bin data
        int parameter = 0;
        bool hasParameter = false;
        char symbol = 0; // a control symbol, or the byte of a \'hh escape
    };

    explicit RtfTokenizer(QByteArrayView input) : m_input(input) {}

    // The value of a hexadecimal digit, or -1 for any other character.
    static int hexDigitValue(char c);

    Token next();
    // The parameter of the \u control word next in the input, read as next()
    // reads it, or nothing (and nothing read) when another token comes next.
    std::optional<int> nextUnicode();
    // Skips up to `count` bytes of a run of text ahead; returns how many of
    // them were left to skip when the run ended first.
    int skipText(int count);

private:
    void afterBackslash(Token& token);
    void controlWord(Token& token);
    void readParameter(Token& token);
    void skipDelimiter();
    void binary(Token& token);
    void hexByte(Token& token);
    void text(Token& token);

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};

} // namespace orendel
