// SPDX-License-Identifier: GPL-3.0-or-later
#include "HtmlPageBody.h"

#include "editor/PagePictures.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace orendel {

namespace {

QString escaped(const QString& text) {
    QString html = text.toHtmlEscaped();
    // QTextDocument keeps a soft line break inside a paragraph as the line separator character. It
    // is replaced after escaping so the <br/> tag itself is not escaped.
    html.replace(QChar::LineSeparator, QStringLiteral("<br/>"));
    return html;
}

QString alignment(Qt::Alignment align) {
    // Centre is checked first, then justify, then right; left or no alignment gives no style.
    if (align & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (align & Qt::AlignJustify)
        return QStringLiteral("justify");
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    return {};
}

QString attribute(const QString& name, const QString& value) {
    // An empty value drops the attribute, so a plain block gets a bare <p>.
    return value.isEmpty() ? QString()
                           : QStringLiteral(" %1=\"%2\"").arg(name, value.toHtmlEscaped());
}

} // namespace

QString HtmlPageBody::of(const QTextDocument& document) {
    QString html;
    const QTextList* openList = nullptr;
    // Tracks the list of the previous block so that consecutive items of one list share one <ol>
    // or <ul>. Moving to another list, or out of one, closes the open tag first.
    for (QTextBlock current = document.begin(); current.isValid(); current = current.next()) {
        const QTextList* list = current.textList();
        if (list != openList) {
            if (openList)
                html += QStringLiteral("</%1>\n").arg(listTag(openList));
            if (list)
                html += QStringLiteral("<%1>\n").arg(listTag(list));
            openList = list;
        }
        html += block(document, current);
    }
    // Closes a list that runs to the end of the document.
    if (openList)
        html += QStringLiteral("</%1>\n").arg(listTag(openList));
    return html;
}

QString HtmlPageBody::block(const QTextDocument& document, const QTextBlock& block) {
    // List items become li inside the tag opened by of; other blocks become p.
    const QString tag = block.textList() ? QStringLiteral("li") : QStringLiteral("p");
    QString content;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        content += fragment(document, it.fragment());
    // An empty paragraph keeps its line.
    if (content.isEmpty())
        content = QStringLiteral("<br/>");
    return QStringLiteral("<%1%2>%3</%1>\n")
        .arg(tag, attribute(QStringLiteral("style"), blockStyle(block)), content);
}

QString HtmlPageBody::blockStyle(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    QStringList style;
    if (const QString align = alignment(format.alignment()); !align.isEmpty())
        style << QStringLiteral("text-align:%1").arg(align);
    // Only positive left margins and nonzero indents are written, both as pixels taken from the
    // document's values.
    if (format.leftMargin() > 0)
        style << QStringLiteral("margin-left:%1px").arg(format.leftMargin());
    if (format.textIndent() != 0)
        style << QStringLiteral("text-indent:%1px").arg(format.textIndent());
    return style.join(u';');
}

QString HtmlPageBody::fragment(const QTextDocument& document, const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        // Width and height come from the picture's display size, rounded to whole pixels.
        const QSize size = PagePictures::displaySize(document, image).toSize();
        const QString one =
            QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"picture\"/>")
                .arg(image.name().toHtmlEscaped())
                .arg(size.width())
                .arg(size.height());
        // A fragment groups neighbouring characters of one format, so a picture repeated in a row
        // is one fragment, and each of its characters gets its own img.
        return one.repeated(fragment.length());
    }
    const QString style = runStyle(fragment);
    const QString text = escaped(fragment.text());
    // The style is escaped for the attribute; the text was escaped above.
    return style.isEmpty()
               ? text
               : QStringLiteral("<span style=\"%1\">%2</span>").arg(style.toHtmlEscaped(), text);
}

QString HtmlPageBody::runStyle(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    QStringList style;
    // Any weight from bold upwards counts as bold.
    if (format.fontWeight() >= QFont::Bold)
        style << QStringLiteral("font-weight:bold");
    if (format.fontItalic())
        style << QStringLiteral("font-style:italic");
    if (format.fontUnderline())
        style << QStringLiteral("text-decoration:underline");
    // NoBrush means no colour was set, so the text keeps the page's colour.
    if (format.foreground().style() != Qt::NoBrush)
        style << QStringLiteral("color:%1").arg(format.foreground().color().name());
    // Only the first font family is written.
    if (const QStringList families = format.fontFamilies().toStringList(); !families.isEmpty())
        style << QStringLiteral("font-family:'%1'").arg(families.first());
    // A point size of 0 or less means none was set.
    if (format.fontPointSize() > 0)
        style << QStringLiteral("font-size:%1pt").arg(format.fontPointSize());
    return style.join(u';');
}

// Bullet styles such as disc, circle and square have values above ListDecimal and give ul.
QString HtmlPageBody::listTag(const QTextList* list) {
    // Decimal and the letter and roman styles after it are numbered.
    return list->format().style() <= QTextListFormat::ListDecimal ? QStringLiteral("ol")
                                                                  : QStringLiteral("ul");
}

} // namespace orendel
