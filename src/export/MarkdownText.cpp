// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkdownText.h"

#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace orendel {

namespace {

// Markup anywhere in a line.
constexpr QStringView Inline = u"\\`*_[]<>#|~&!";
// Markup only at the start of a line: list and heading underline marks.
constexpr QStringView LineMarks = u"-+=";

bool emphasised(const QTextCharFormat& format) {
    return format.fontWeight() >= QFont::Bold || format.fontItalic() || format.fontStrikeOut();
}

QTextCharFormat withoutEmphasis(QTextCharFormat format) {
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontStrikeOut(false);
    return format;
}

// A text run of a page, copied out before the page changes.
struct Run {
    int position;
    QString text;
    QTextCharFormat format;
    bool blockStart;
};

// Escapes one text run and, when it is emphasised, puts its leading and
// trailing spaces back in plain text.
void rewrite(QTextDocument& page, const Run& run) {
    qsizetype first = 0;
    qsizetype end = run.text.size();
    if (emphasised(run.format)) {
        while (first < end && run.text[first].isSpace())
            ++first;
        while (end > first && run.text[end - 1].isSpace())
            --end;
    }
    QTextCursor cursor(&page);
    cursor.setPosition(run.position);
    cursor.setPosition(run.position + static_cast<int>(run.text.size()), QTextCursor::KeepAnchor);
    cursor.insertText(run.text.first(first), withoutEmphasis(run.format));
    const QStringView core = QStringView(run.text).sliced(first, end - first);
    cursor.insertText(MarkdownText::escaped(core, run.blockStart && first == 0), run.format);
    cursor.insertText(run.text.sliced(end), withoutEmphasis(run.format));
}

} // namespace

QString MarkdownText::escaped(QStringView text, bool lineStart) {
    QString markdown;
    markdown.reserve(text.size());
    // The line so far holds only digits (or nothing), and how much of it there is.
    bool onlyDigits = lineStart;
    qsizetype lineLength = 0;
    for (const QChar c : text) {
        // "-", "+" and "=" open a line of a list or underline a heading; "1."
        // and "1)" open a numbered list.
        const bool markup = Inline.contains(c) ||
                            (onlyDigits && lineLength == 0 && LineMarks.contains(c)) ||
                            (onlyDigits && lineLength > 0 && (c == u'.' || c == u')'));
        if (markup)
            markdown += QLatin1Char('\\');
        markdown += c;
        onlyDigits = c == QChar::LineSeparator || (onlyDigits && c.isDigit());
        lineLength = c == QChar::LineSeparator ? 0 : lineLength + 1;
    }
    return markdown;
}

void MarkdownText::prepare(QTextDocument& page) {
    QList<Run> runs;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                runs.append({fragment.position(), fragment.text(), fragment.charFormat(),
                             fragment.position() == block.position()});
        }
    }
    // From the end, so that each rewrite leaves the positions before it alone.
    for (auto it = runs.crbegin(); it != runs.crend(); ++it)
        rewrite(page, *it);
}

} // namespace orendel
