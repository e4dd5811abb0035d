// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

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

private:
    Token afterBackslash();
    Token controlWord();
    void readParameter(Token& token);
    Token binary(int count);
    Token hexByte();
    Token text();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};

} // namespace orendel
