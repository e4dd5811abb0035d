// SPDX-License-Identifier: GPL-3.0-or-later
#include "TabOrder.h"

#include <QWidget>

namespace orendel {

// Links each neighbouring pair in turn, so stops[i] comes right after stops[i - 1]; a list of
// fewer than two widgets changes nothing.
void setTabChain(const QList<QWidget*>& stops) {
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

QList<QWidget*> tabStopsOf(QWidget* part) {
    QList<QWidget*> stops;
    QWidget* widget = part;
    // Walks the whole focus chain once, from part round and back to part, passing over widgets
    // outside part's subtree instead of stopping at them.
    do {
        const bool inside = widget == part || part->isAncestorOf(widget);
        if (inside && widget->focusPolicy() != Qt::NoFocus && widget->focusProxy() == nullptr)
            stops << widget;
        widget = widget->nextInFocusChain();
    } while (widget != part);
    return stops;
}

} // namespace orendel
