// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace orendel {

// Draws the items of a ColorListBox: a line of text 4 pixels in from the
// left on the background colour, or in white on the selection bar, and the
// focus frame around the current item. Items are as tall as their text plus 3.
class ColorListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static inline const QColor backgroundColor{255, 255, 255};
    static inline const QColor SelectedColor{100, 150, 200};
    static inline const QColor TextColor{0, 0, 0};
    static inline const QColor SelectedTextColor{255, 255, 255};
    static inline const QColor FocusFrameColor{180, 220, 255};

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace orendel
