// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace orendel {

// The fonts of an RTF font table: the face name of each font number and the
// code page that the 8-bit text of the font is written in.
class RtfFontTable {
public:
    struct Font {
        QString name;
        int codePage = 0; // 0: the document's code page
    };

    // The code page of a Windows character set (\fcharset), 0 when the set
    // names none (default, symbol and unknown sets).
    static int codePageOfCharset(int charset);

    // \fN inside the table: starts the entry of font N.
    void beginEntry(int number);
    void setCharset(int charset);
    void setCodePage(int codePage);
    void appendName(QStringView text);
    // The ';' after a name, or the end of the entry's group. Names keep no
    // control characters and no spaces at either end.
    void endEntry();

    // The code page of the entry being read, for the bytes of its name.
    int entryCodePage() const { return m_entry.codePage; }
    // The font numbered `number`, or nothing.
    const Font* find(int number) const;

private:
    QHash<int, Font> m_fonts;
    Font m_entry;
    int m_entryNumber = 0;
    bool m_entryOpen = false;
    bool m_entryHasCodePage = false;
};

} // namespace orendel
