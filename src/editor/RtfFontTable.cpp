// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfFontTable.h"

#include <array>
#include <utility>

namespace orendel {

namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};

constexpr std::array<CharsetCodePage, 14> CharsetCodePages = {{
    {0, 1252},   // ANSI
    {128, 932},  // Shift JIS
    {129, 949},  // Hangul
    {134, 936},  // GB2312
    {136, 950},  // Big5
    {161, 1253}, // Greek
    {162, 1254}, // Turkish
    {163, 1258}, // Vietnamese
    {177, 1255}, // Hebrew
    {178, 1256}, // Arabic
    {186, 1257}, // Baltic
    {204, 1251}, // Cyrillic
    {222, 874},  // Thai
    {238, 1250}, // Eastern European
}};

} // namespace

int RtfFontTable::codePageOfCharset(int charset) {
    for (const CharsetCodePage& entry : CharsetCodePages) {
        if (entry.charset == charset)
            return entry.codePage;
    }
    return 0;
}

void RtfFontTable::beginEntry(int number) {
    endEntry();
    m_entryNumber = number;
    m_entryOpen = true;
}

void RtfFontTable::setCharset(int charset) {
    if (!m_entryHasCodePage) // \cpg names the page more exactly
        m_entry.codePage = codePageOfCharset(charset);
}

void RtfFontTable::setCodePage(int codePage) {
    m_entry.codePage = codePage;
    m_entryHasCodePage = true;
}

void RtfFontTable::appendName(QStringView text) {
    if (m_entryOpen)
        m_entry.name += text;
}

void RtfFontTable::endEntry() {
    if (!m_entryOpen)
        return;
    m_entry.name.removeIf([](QChar c) { return c.unicode() < 0x20; });
    m_entry.name = m_entry.name.trimmed();
    m_fonts.insert(m_entryNumber, std::exchange(m_entry, Font()));
    m_entryHasCodePage = false;
    m_entryOpen = false;
}

const RtfFontTable::Font* RtfFontTable::find(int number) const {
    const auto found = m_fonts.constFind(number);
    return found == m_fonts.constEnd() ? nullptr : &found.value();
}

} // namespace orendel
