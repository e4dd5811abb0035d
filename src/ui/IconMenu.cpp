// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconMenu.h"

#include "GdiPainter.h"
#include "IconMenuStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <array>

namespace orendel {

namespace {

const QColor TextColor(0, 0, 0);
const QColor SelectionColor(210, 230, 255);
const QColor SelectionFrameColor(80, 100, 180);
constexpr int SeparatorHeight = 12;
constexpr int IndentWithIcons = 26;
constexpr int IndentWithoutIcons = 22;
constexpr int IconSize = 16;
constexpr int CheckBoxSize = 14;
constexpr int ItemMargin = 4;
// The width of an item when there is no text to measure.
constexpr int EmptyItemWidth = 19;

} // namespace

// The style is parented to the menu, so it is deleted with it, and keeps a reference back to this
// menu for measuring and drawing.
IconMenu::IconMenu(QWidget* parent) : QMenu(parent) {
    auto* style = new IconMenuStyle(*this);
    style->setParent(this);
    setStyle(style);
    // Non-collapsible separators are kept even at the ends or next to each other.
    setSeparatorsCollapsible(false);
}

void IconMenu::setItemHeight(int height) {
    // Only the value is stored; nothing is redrawn or re-measured here.
    m_itemHeight = height;
}

void IconMenu::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

QColor IconMenu::backgroundColor() const {
    return m_background == QColor(Qt::black) ? palette().color(QPalette::Window) : m_background;
}

QSize IconMenu::measureItem(const QStyleOptionMenuItem& option) {
    // The width is measured on the first call only and never reset, so actions added later do not
    // widen the items.
    if (m_itemWidth == 0)
        m_itemWidth = measureItemWidth();
    const bool separator = option.menuItemType == QStyleOptionMenuItem::Separator;
    return {m_itemWidth, separator ? SeparatorHeight : m_itemHeight};
}

void IconMenu::drawItem(QPainter& painter, const QStyleOptionMenuItem& option) const {
    // Saved and restored because GdiPainter switches off antialiasing and drawText changes the
    // font and pen on this painter.
    painter.save();
    GdiPainter dc(painter);
    const QRect& item = option.rect;
    if (option.menuItemType == QStyleOptionMenuItem::Separator) {
        drawSeparator(dc, item);
        painter.restore();
        return;
    }
    if (option.state.testFlag(QStyle::State_Selected)) {
        // A selected item gets a one-pixel frame with the selection colour inside it.
        dc.frameRect(item, SelectionFrameColor);
        dc.fillRect(item.adjusted(1, 1, -1, -1), SelectionColor);
    } else {
        dc.fillRect(item, backgroundColor());
    }
    painter.setFont(font());
    // Text starts at the shared indent and two pixels down, then is centred vertically in the
    // rest.
    const QRect textRect = item.adjusted(textIndent(), 2, 0, 0);
    const GdiPainter::TextFormat format =
        GdiPainter::TextOption::SingleLine | GdiPainter::TextOption::VCenter;
    if (option.state.testFlag(QStyle::State_Enabled))
        dc.drawText(textRect, option.text, format, TextColor);
    else
        drawEmbossedText(dc, option.text, textRect, format);
    if (!option.icon.isNull()) {
        painter.drawPixmap(item.left() + ItemMargin, item.top() + (item.height() - IconSize) / 2,
                           option.icon.pixmap(IconSize, IconSize));
    }
    // The check box sits where the icon does and is drawn after it, so it covers an icon.
    if (option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked)
        drawCheckBox(dc, item);
    painter.restore();
}

// Texts start further right when any item has an icon.
int IconMenu::textIndent() const {
    for (const QAction* action : actions()) {
        if (!action->icon().isNull())
            return IndentWithIcons;
    }
    return IndentWithoutIcons;
}

// Every item is as wide as the text with the most characters.
int IconMenu::measureItemWidth() const {
    QString longest;
    for (const QAction* action : actions()) {
        // The strict > keeps the first of several equally long texts.
        if (action->text().size() > longest.size())
            longest = action->text();
    }
    const int width = QFontMetrics(font()).horizontalAdvance(longest);
    // A menu with no text at all gets EmptyItemWidth without the indent.
    return width > 0 ? width + textIndent() : EmptyItemWidth;
}

// An etched line 5 pixels into the last 12 pixels of the item.
void IconMenu::drawSeparator(GdiPainter& dc, QRect rect) const {
    // Example: a 20-pixel item at y 100 keeps rows 108..119, and the groove lies on rows 113 and
    // 114, six pixels in from each side.
    if (rect.height() > SeparatorHeight)
        rect.setTop(rect.bottom() + 1 - SeparatorHeight);
    dc.fillRect(rect, backgroundColor());
    dc.drawEdge(rect.adjusted(6, 5, -6, 0), GdiPainter::Edge::Etched, GdiPainter::Side::Top);
}

// A framed box in the selection colour with a tick of seven short strokes.
void IconMenu::drawCheckBox(GdiPainter& dc, const QRect& item) const {
    const int x = item.left() + ItemMargin;
    const int y = item.top() + (item.height() - CheckBoxSize) / 2;
    const QRect box(x, y, CheckBoxSize, CheckBoxSize);
    dc.fillRect(box, SelectionColor);
    dc.frameRect(box, TextColor);
    // Each stroke is a line of length 3 with its end left out, so three pixels tall; column x + 4
    // + i starts strokeTops[i] rows down, falling to row 8 at the third column and rising to row 4
    // at the seventh.
    constexpr std::array<int, 7> strokeTops{6, 7, 8, 7, 6, 5, 4};
    for (size_t index = 0; index < strokeTops.size(); ++index) {
        const QPoint top(x + 4 + static_cast<int>(index), y + strokeTops[index]);
        dc.line(top, top + QPoint(0, 3), TextColor);
    }
}

} // namespace orendel
