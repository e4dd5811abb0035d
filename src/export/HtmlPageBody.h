// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextBlock;
class QTextDocument;
class QTextFragment;
class QTextList;

namespace orendel {

// A page's content as HTML to put inside a <body>: paragraphs with their
// alignment and indent, bullet and numbered lists, and text runs with their
// weight, slant, underline, colour, face and size. Pictures become <img>
// elements naming their image format's name. The markup is well-formed XML.
class HtmlPageBody {
public:
    static QString of(const QTextDocument& document);

private:
    static QString block(const QTextDocument& document, const QTextBlock& block);
    static QString blockStyle(const QTextBlock& block);
    static QString fragment(const QTextDocument& document, const QTextFragment& fragment);
    static QString runStyle(const QTextFragment& fragment);
    static QString listTag(const QTextList* list);
};

} // namespace orendel
