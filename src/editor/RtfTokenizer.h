// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QByteArrayView>
#include <QVarLengthArray>

#include <array>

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

    // The value of a hexadecimal digit, or -1 for any other character: a
    // lookup, inline, as \'hh escapes stand for every umlaut of a German
    // page and picture data is all hexadecimal digits.
    static int hexDigitValue(char c) { return HexDigitValues[static_cast<quint8>(c)]; }

    // With `lineEndsInText`, line ends inside a run of text belong to it
    // (they still never start one): fewer tokens for picture data, which
    // ignores them.
    Token next(bool lineEndsInText = false);
    using Units = QVarLengthArray<char16_t, 256>;

    // Appends the character of a \uN escape, if N names one.
    static void appendUnicode(Units& units, int value);

    // What a run may hold besides \u escapes: in a page's body, plain ASCII
    // text, and the \'hh escapes of a single-byte code page.
    struct RunText {
        bool ascii = false;
        const CodePage* bytePage = nullptr;
    };

    // Reads a run of text without a token for each piece, appending its
    // characters to `units`: first skips `skip` bytes of a \u escape's
    // fallback while they are plain text, then reads \u escapes, each with
    // `fallback` bytes of fallback, and what `text` allows, until anything
    // else comes. Returns the bytes of fallback left to skip when other
    // tokens come first. Text in Greek or Cyrillic is a \u escape for every
    // letter; most of a page is such runs.
    int readRun(int skip, int fallback, RunText text, Units& units);

private:
    static constexpr std::array<qint8, 256> HexDigitValues = [] {
        std::array<qint8, 256> values{};
        values.fill(-1);
        for (size_t i = 0; i < 10; ++i)
            values['0' + i] = static_cast<qint8>(i);
        for (size_t i = 0; i < 6; ++i) {
            values['a' + i] = static_cast<qint8>(10 + i);
            values['A' + i] = static_cast<qint8>(10 + i);
        }
        return values;
    }();

    void afterBackslash(Token& token);
    void controlWord(Token& token);
    void binary(Token& token);
    void hexByte(Token& token);
    void text(Token& token, bool lineEndsInText);

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};

} // namespace orendel
