// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QMenu>

class QStyleOptionMenuItem;

namespace orendel {

class GdiPainter;

// A popup menu that draws its own items: a 16x16 icon per item, a light-blue
// selection box, a drawn check box, etched separators and embossed disabled
// texts. Every item has the width of the longest text, measured once.
class IconMenu : public QMenu {
    Q_OBJECT

public:
    explicit IconMenu(QWidget* parent = nullptr);

    void setItemHeight(int height);
    // Black stands for the palette's window colour.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;

    // Called by the menu's style for every item.
    QSize measureItem(const QStyleOptionMenuItem& option);
    void drawItem(QPainter& painter, const QStyleOptionMenuItem& option) const;

private:
    int textIndent() const;
    int measureItemWidth() const;
    void drawSeparator(GdiPainter& dc, QRect rect) const;
    void drawCheckBox(GdiPainter& dc, const QRect& item) const;

    QColor m_background{224, 223, 227};
    int m_itemWidth = 0; // measured at the first request, then kept
    int m_itemHeight = 20;
};

} // namespace orendel
