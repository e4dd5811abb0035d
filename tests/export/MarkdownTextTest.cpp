// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MarkdownText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace orendel {

TEST(MarkdownText, EscapesWhatMarkdownWouldReadAsMarkup) {
    struct Case {
        const char16_t* text;
        bool lineStart;
        const char16_t* escaped;
    };
    // A backslash goes before every markup character, and a backslash itself is doubled. "-", "+"
    // and a number followed by "." or ")" are escaped only at a line start. So "1.5" is escaped,
    // but "1999." after "in " is not. U+2028 begins a new line, so the "-" after it is escaped.
    const Case cases[] = {
        {u"plain words, stay.", true, u"plain words, stay."},
        {u"5*3 <b> _x_ `c` [l](u) #1 a|b ~s~ &amp; !", true,
         u"5\\*3 \\<b\\> \\_x\\_ \\`c\\` \\[l\\](u) \\#1 a\\|b \\~s\\~ \\&amp; \\!"},
        {u"back\\slash", true, u"back\\\\slash"},
        {u"- not a list", true, u"\\- not a list"},
        {u"- inside a line", false, u"- inside a line"},
        {u"+ = marks", true, u"\\+ = marks"},
        {u"12. not numbered", true, u"12\\. not numbered"},
        {u"3) not numbered", true, u"3\\) not numbered"},
        {u"1.5 litres", true, u"1\\.5 litres"},
        {u"in 1999. yes", true, u"in 1999. yes"},
        {u"line\u2028- next line", true, u"line\u2028\\- next line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(MarkdownText::escaped(QString::fromUtf16(c.text), c.lineStart),
                  QString::fromUtf16(c.escaped));
    }
}

// The Markdown of a prepared page, read back by Qt's Markdown reader, gives
// the page's text, with its bold and italic words only.
TEST(MarkdownText, PreparedPageReadsBackAsWritten) {
    // The page holds a bold run with a trailing space and an italic run with spaces at both ends.
    // It also holds plain text full of Markdown markup and a second block that starts like a list
    // item, a numbered item and a heading.
    QTextDocument page;
    QTextCursor cursor(&page);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("Bold start. "), bold);
    cursor.insertText(QStringLiteral(" then italic "), italic);
    cursor.insertText(QStringLiteral("and 5*3 <angle> _x_ \\ [link](x) & `code`"),
                      QTextCharFormat());
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("- 1. # not markup"));
    const QString text = page.toPlainText();

    // prepare() changes the page in place. The read-back must still give the same plain text, but
    // the runs expected below hold no edge spaces. So the spaces of "Bold start. " and " then
    // italic " must come back as unformatted text.
    MarkdownText::prepare(page);
    QTextDocument read;
    read.setMarkdown(page.toMarkdown());
    EXPECT_EQ(read.toPlainText(), text) << qPrintable(page.toMarkdown());
    QStringList boldRuns;
    QStringList italicRuns;
    // read.begin().begin() walks the fragments of the first block only. That block holds all the
    // bold and italic text; the second block is plain.
    for (auto it = read.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().fontWeight() >= QFont::Bold)
            boldRuns << fragment.text();
        if (fragment.charFormat().fontItalic())
            italicRuns << fragment.text();
    }
    EXPECT_EQ(boldRuns, QStringList{QStringLiteral("Bold start.")});
    EXPECT_EQ(italicRuns, QStringList{QStringLiteral("then italic")});
}

} // namespace orendel
