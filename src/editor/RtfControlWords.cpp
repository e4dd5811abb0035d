// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfControlWords.h"

#include "RtfPicture.h"

#include <QChar>
#include <qnamespace.h>

#include <array>

namespace orendel {

namespace {

using Word = RtfControlWords::Word;
using Op = RtfControlWords::Op;
using C = RtfControlWords::Category;
using D = RtfControlWords::Destination;
using K = RtfPicture::Kind;
constexpr auto dest = [](std::string_view n, D d) {
    return Word{n, C::Destination, Op::None, static_cast<int>(d)};
};
constexpr auto character = [](std::string_view n, char16_t c) {
    return Word{n, C::Text, Op::Character, c};
};
constexpr auto picture = [](std::string_view n, K kind) {
    return Word{n, C::Picture, Op::PictureKind, static_cast<int>(kind)};
};
constexpr auto underline = [](std::string_view n) {
    return Word{n, C::Character, Op::Underline, 0};
};
constexpr auto Words = std::to_array<Word>({
    dest("aftncn", D::Skip),
    dest("aftnsep", D::Skip),
    dest("aftnsepc", D::Skip),
    dest("annotation", D::Skip),
    {"ansi", C::Document, Op::CodePage, 1252},
    {"ansicpg", C::Document, Op::AnsiCodePage, 0},
    dest("atnid", D::Skip),
    {"b", C::Character, Op::Bold, 0},
    dest("bkmkend", D::Skip),
    dest("bkmkstart", D::Skip),
    dest("blipuid", D::Skip),
    {"blue", C::ColourTable, Op::Blue, 0},
    character("bullet", 0x2022),
    {"cell", C::Text, Op::Cell, 0},
    {"cf", C::Character, Op::Colour, 0},
    dest("colortbl", D::ColourTable),
    {"cpg", C::FontTable, Op::FontCodePage, 0},
    {"deff", C::Document, Op::DefaultFont, 0},
    picture("dibitmap", K::Dib),
    dest("do", D::Skip),
    dest("docvar", D::Skip),
    character("emdash", 0x2014),
    picture("emfblip", K::Metafile),
    character("emspace", 0x2003),
    character("endash", 0x2013),
    character("enspace", 0x2002),
    {"f", C::Character, Op::Font, 0},
    {"fcharset", C::FontTable, Op::Charset, 0},
    dest("fldinst", D::Skip),
    dest("fldrslt", D::Body),
    dest("fonttbl", D::FontTable),
    dest("footer", D::Skip),
    dest("footerf", D::Skip),
    dest("footerl", D::Skip),
    dest("footerr", D::Skip),
    dest("footnote", D::Skip),
    {"fs", C::Character, Op::FontSize, 0},
    dest("ftncn", D::Skip),
    dest("ftnsep", D::Skip),
    dest("ftnsepc", D::Skip),
    dest("generator", D::Skip),
    {"green", C::ColourTable, Op::Green, 0},
    dest("header", D::Skip),
    dest("headerf", D::Skip),
    dest("headerl", D::Skip),
    dest("headerr", D::Skip),
    {"i", C::Character, Op::Italic, 0},
    dest("info", D::Skip),
    picture("jpegblip", K::Jpeg),
    dest("latentstyles", D::Skip),
    character("ldblquote", 0x201C),
    character("line", QChar::LineSeparator),
    dest("listoverridetable", D::Skip),
    dest("listtable", D::Skip),
    dest("listtext", D::Skip),
    character("lquote", 0x2018),
    {"ls", C::Paragraph, Op::ListOverride, 0},
    character("ltrmark", 0x200E),
    picture("macpict", K::Unknown),
    {"nestcell", C::Text, Op::Cell, 0},
    {"nestrow", C::Text, Op::Row, 0},
    dest("nonshppict", D::Skip),
    dest("objdata", D::Skip),
    dest("object", D::Wrapper),
    {"page", C::Text, Op::ParagraphEnd, 0},
    {"par", C::Text, Op::ParagraphEnd, 0},
    {"pard", C::Paragraph, Op::ParagraphDefault, 0},
    {"pc", C::Document, Op::CodePage, 437},
    {"pca", C::Document, Op::CodePage, 850},
    {"pich", C::Picture, Op::PictureHeight, 0},
    {"pichgoal", C::Picture, Op::PictureGoalHeight, 0},
    {"picscalex", C::Picture, Op::PictureScaleX, 0},
    {"picscaley", C::Picture, Op::PictureScaleY, 0},
    dest("pict", D::Picture),
    {"picw", C::Picture, Op::PictureWidth, 0},
    {"picwgoal", C::Picture, Op::PictureGoalWidth, 0},
    {"plain", C::Character, Op::Plain, 0},
    picture("pmmetafile", K::Metafile),
    dest("pn", D::Numbering),
    picture("pngblip", K::Png),
    dest("pntext", D::Skip),
    dest("pntxta", D::Skip),
    dest("pntxtb", D::Skip),
    {"qc", C::Paragraph, Op::Align, Qt::AlignHCenter},
    {"qj", C::Paragraph, Op::Align, Qt::AlignJustify},
    {"ql", C::Paragraph, Op::Align, Qt::AlignLeft},
    {"qr", C::Paragraph, Op::Align, Qt::AlignRight},
    character("rdblquote", 0x201D),
    {"red", C::ColourTable, Op::Red, 0},
    dest("result", D::Body),
    {"row", C::Text, Op::Row, 0},
    character("rquote", 0x2019),
    dest("rsidtbl", D::Skip),
    character("rtlmark", 0x200F),
    dest("shpinst", D::Skip),
    dest("shppict", D::Body),
    dest("stylesheet", D::Skip),
    character("tab", '\t'),
    dest("tc", D::Skip),
    dest("template", D::Skip),
    dest("themedata", D::Skip),
    {"u", C::Text, Op::Unicode, 0},
    {"uc", C::Character, Op::UnicodeSkip, 0},
    dest("ud", D::Body),
    underline("ul"),
    underline("uld"),
    underline("uldash"),
    underline("uldashd"),
    underline("uldashdd"),
    underline("uldb"),
    underline("ulhwave"),
    underline("ulldash"),
    {"ulnone", C::Character, Op::UnderlineNone, 0},
    underline("ulth"),
    underline("ulthd"),
    underline("ulthdash"),
    underline("ulthdashd"),
    underline("ulthdashdd"),
    underline("ulthldash"),
    underline("ululdbwave"),
    underline("ulw"),
    underline("ulwave"),
    dest("upr", D::Wrapper),
    picture("wbitmap", K::Unknown),
    picture("wmetafile", K::Metafile),
    dest("xe", D::Skip),
    dest("xmlnstbl", D::Skip),
    character("zwbo", 0x200B),
    character("zwj", 0x200D),
    character("zwnj", 0x200C),
});

// FNV-1a: a few operations a byte, and it spreads these names well.
constexpr quint32 hashOf(std::string_view name) {
    quint32 hash = 2166136261U;
    for (const char c : name)
        hash = (hash ^ static_cast<quint8>(c)) * 16777619U;
    return hash;
}

// An open-addressing table built at compile time, at most a quarter full, so
// a word is found in about one probe: a page has a control word every few bytes.
constexpr size_t SlotCount = 1024;
static_assert(Words.size() < 255 && Words.size() * 4 < SlotCount);

// Each slot holds one plus the index of a word, or zero when empty; a word
// whose slot is taken goes to the next free one.
constexpr auto Slots = [] {
    std::array<quint8, SlotCount> table{};
    for (size_t i = 0; i < Words.size(); ++i) {
        size_t slot = hashOf(Words[i].name) % SlotCount;
        while (table[slot] != 0)
            slot = (slot + 1) % SlotCount;
        table[slot] = static_cast<quint8>(i + 1);
    }
    return table;
}();

} // namespace

const RtfControlWords::Word* RtfControlWords::find(QByteArrayView name) {
    const std::string_view key(name.data(), static_cast<size_t>(name.size()));
    for (size_t slot = hashOf(key) % SlotCount; Slots[slot] != 0; slot = (slot + 1) % SlotCount) {
        const Word& word = Words[Slots[slot] - 1];
        if (word.name == key)
            return &word;
    }
    return nullptr;
}

} // namespace orendel
