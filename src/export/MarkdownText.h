// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextDocument;

namespace orendel {

// Text that Markdown shows as written. QTextDocument::toMarkdown copies a
// page's text as it is, so a "*", "_" or "<" of the diary would turn into
// markup, and a bold run ending in a space gives "**word **", which Markdown
// does not read as bold.
class MarkdownText {
public:
    // `text` with a backslash before each character Markdown would read as
    // markup; `lineStart` when the text begins a line, where list and
    // heading marks count too.
    static QString escaped(QStringView text, bool lineStart = true);

    // Escapes every text run of `page` in place and moves the spaces at the
    // ends of bold and italic runs out of them.
    static void prepare(QTextDocument& page);
};

} // namespace orendel
