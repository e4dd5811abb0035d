// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <string_view>

namespace orendel {

// The RTF control words a diary page reader understands, and what each does.
class RtfControlWords {
public:
    // The kind of text a group holds.
    enum class Destination : quint8 {
        Body, // the page's text
        Skip, // not shown
        FontTable,
        ColourTable,
        Picture,
        Wrapper,   // an object or \upr: only its \result or \ud is shown
        Numbering, // a \pn group: its paragraph has a bullet
    };

    // What a word acts on; destinations start a group of their own kind.
    enum class Category : quint8 {
        Destination,
        Character,
        Paragraph,
        Text,
        Document,
        FontTable,
        ColourTable,
        Picture
    };

    enum class Op : quint8 {
        None,
        Bold,
        Italic,
        Underline,
        UnderlineNone,
        Plain,
        Font,
        FontSize,
        Colour,
        UnicodeSkip,
        ParagraphDefault,
        Align,
        ListOverride,
        ParagraphEnd,
        Character,
        Cell,
        Row,
        Unicode,
        CodePage,
        AnsiCodePage,
        DefaultFont,
        Charset,
        FontCodePage,
        Red,
        Green,
        Blue,
        PictureKind,
        PictureWidth,
        PictureHeight,
        PictureGoalWidth,
        PictureGoalHeight,
        PictureScaleX,
        PictureScaleY,
    };

    struct Word {
        std::string_view name;
        Category category;
        Op op;
        int value; // a destination, alignment, character, code page or picture kind
    };

    // The word called `name`, or nothing for words that are not understood.
    static const Word* find(QByteArrayView name);
};

} // namespace orendel
