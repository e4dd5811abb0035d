// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace orendel {

class IconMenu;

// The style of one IconMenu: it hands the measuring and drawing of items to
// the menu and paints the menu's panel in the menu's background colour
// inside a one-pixel frame.
class IconMenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit IconMenuStyle(IconMenu& menu);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

private:
    IconMenu& m_menu;
};

} // namespace orendel
