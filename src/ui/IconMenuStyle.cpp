// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconMenuStyle.h"

#include "GdiPainter.h"
#include "IconMenu.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace orendel {

namespace {

constexpr int PanelFrameWidth = 1;
constexpr int PanelMargin = 2;
// Like the desktop that the skin was designed on, widen each measured item by
// the width of a check mark less one, so texts do not touch the frame.
constexpr int CheckMarkSpace = 12;

} // namespace

// The menu parents this style in its constructor, so the referenced menu outlives it.
IconMenuStyle::IconMenuStyle(IconMenu& menu) : m_menu(menu) {}

QSize IconMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Only menu item sizes come from the menu; the proposed size is ignored and CheckMarkSpace is
    // added to the width, so a measured 150x20 item is reported as 162x20.
    if (type == CT_MenuItem && item)
        return m_menu.measureItem(*item) + QSize(CheckMarkSpace, 0);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void IconMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Items are drawn by the menu, and the area left without items is filled in the menu's
    // background colour.
    if (element == CE_MenuItem && item) {
        m_menu.drawItem(*painter, *item);
    } else if (element == CE_MenuEmptyArea) {
        painter->fillRect(option->rect, m_menu.backgroundColor());
    } else {
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void IconMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    // The panel background and a one-pixel shadow frame just inside the menu rectangle; every
    // other element is left to the base style.
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, m_menu.backgroundColor());
    } else if (element == PE_FrameMenu) {
        GdiPainter dc(*painter);
        dc.frameRect(option->rect, GdiPainter::shadowColor());
    } else {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int IconMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (metric) {
    // A panel width of 1 matches the one-pixel frame drawn for PE_FrameMenu, and the margins keep
    // items two more pixels in.
    case PM_MenuPanelWidth:
        return PanelFrameWidth;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return PanelMargin;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// Disabled items are highlighted under the pointer like the others.
int IconMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace orendel
