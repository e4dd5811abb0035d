// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorListDelegate.h"

#include "GdiPainter.h"

#include <QFontMetrics>
#include <QPainter>

namespace orendel {

namespace {

constexpr int TextIndent = 4;
constexpr int ExtraHeight = 3;

} // namespace

void ColorListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // The painter is saved and restored because the font is changed for the text.
    painter->save();
    GdiPainter dc(*painter);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The whole row is filled, so the selection bar spans the list's width.
    dc.fillRect(option.rect, selected ? SelectedColor : backgroundColor);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        painter->setFont(option.font);
        dc.drawText(option.rect.adjusted(TextIndent, 0, 0, 0), text,
                    GdiPainter::TextOption::NoPrefix | GdiPainter::TextOption::SingleLine |
                        GdiPainter::TextOption::VCenter,
                    selected ? SelectedTextColor : TextColor);
    }
    // The focus frame is drawn last, over the fill, so it shows on selected rows as well.
    if (option.state.testFlag(QStyle::State_HasFocus))
        dc.frameRect(option.rect, FocusFrameColor);
    painter->restore();
}

QSize ColorListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QFontMetrics metrics(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    // The text's width plus the indent by its font height plus 3; text 50 pixels wide in a
    // 15-pixel font gives 54 by 18.
    return {metrics.horizontalAdvance(text) + TextIndent, metrics.height() + ExtraHeight};
}

} // namespace orendel
