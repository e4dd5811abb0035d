// SPDX-License-Identifier: GPL-3.0-or-later
#include "MacCheckBox.h"

#include "GdiPainter.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

namespace orendel {

MacCheckBox::MacCheckBox(const QString& text, QWidget* parent) : MacCheckControl(text, parent) {}

// Called by the base class on a left-button release inside the control; the base emits clicked()
// after this returns.
void MacCheckBox::clickedInside() {
    setCheck(!check());
}

void MacCheckBox::keyReleaseEvent(QKeyEvent* event) {
    // The base class clears the pressed look first. Auto-repeated releases are skipped, so holding
    // Space down flips the check only once, when the key comes up, and no clicked() is sent.
    MacCheckControl::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        setCheck(!check());
}

void MacCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    GdiPainter dc(painter);
    // Paint order matters, each layer covering the last: Face erase, frame, bevel, tick, then
    // label. A disabled box is framed in the shadow colour instead of the frame colour.
    eraseBackground(painter);
    const ThemeColors c = themeColors();
    const QRect box = boxRect();
    dc.frameRect(box, isEnabled() ? c.frame : c.shadow);
    // Inside the 1-pixel frame: a 12x12 box at (0,4) leaves a 10x10 square at (1,5).
    const QRect inner = box.adjusted(1, 1, -1, -1);
    if (!isFlat())
        drawBevel(dc, inner);
    if (check()) {
        // The tick goes on after the bevel so it covers it. Its shading needs the bevel, so it is
        // skipped for flat or disabled boxes.
        drawTick(dc, inner.topLeft());
        if (!isFlat() && isEnabled())
            drawTickShading(dc, inner.topLeft());
    }
    drawLabel(dc);
}

// Light at the top and left, shade at the bottom and right (the other way
// round while pressed); the two corners where they meet are plain Face.
void MacCheckBox::drawBevel(GdiPainter& dc, const QRect& inner) const {
    const ThemeColors c = themeColors();
    const QColor& topLeft = isPressed() ? c.faceShade : c.highlight;
    const QColor& bottomRight = isPressed() ? c.highlight : c.faceShade;
    const int x = inner.left();
    const int y = inner.top();
    const int w = inner.width();
    const int h = inner.height();
    // For a 10x10 inner square at (1,1), the top row covers x 1..9 and the left column covers y
    // 1..9. The right column at x=10 and the bottom row at y=10 run the full length, so the
    // bottom-right colour owns pixel (10,10).
    dc.fillRect(QRect(x, y, w - 1, 1), topLeft);
    dc.fillRect(QRect(x, y, 1, h - 1), topLeft);
    dc.fillRect(QRect(x + w - 1, y, 1, h), bottomRight);
    dc.fillRect(QRect(x, y + h - 1, w, 1), bottomRight);
    dc.setPixel(x + w - 1, y, c.face);
    dc.setPixel(x, y + h - 1, c.face);
}

void MacCheckBox::drawTick(GdiPainter& dc, QPoint origin) const {
    const ThemeColors c = themeColors();
    const QColor& pen = isEnabled() ? c.frame : c.shadow;
    const int x = origin.x();
    const int y = origin.y();
    // The two polylines lie one pixel apart, giving a two-pixel stroke. It runs toward x + 12,
    // past the box's right edge at box.left + 11, and y - 1 reaches the frame row. This is the
    // overhang that updateBox repaints.
    dc.polyline({{x + 1, y + 4}, {x + 4, y + 7}, {x + 12, y - 1}}, pen);
    dc.polyline({{x + 2, y + 4}, {x + 4, y + 6}, {x + 10, y}}, pen);
}

void MacCheckBox::drawTickShading(GdiPainter& dc, QPoint origin) const {
    const ThemeColors c = themeColors();
    const int x = origin.x();
    const int y = origin.y();
    // Dark shadow along the lower arm, with FaceShade on its inner sides and a few pixels at the
    // tip, gives the tick depth.
    dc.polyline({{x + 4, y + 8}, {x + 9, y + 3}, {x + 9, y + 5}}, c.shadow);
    dc.line({x + 2, y + 6}, {x + 4, y + 8}, c.faceShade);
    dc.line({x + 5, y + 8}, {x + 9, y + 4}, c.faceShade);
    dc.setPixel(x + 11, y + 1, c.shadow);
    dc.setPixel(x + 12, y + 1, c.faceShade);
    dc.setPixel(x + 11, y + 2, c.faceShade);
}

// One vertically centred line when the text fits, else from the top,
// breaking only where the text has line breaks.
void MacCheckBox::drawLabel(GdiPainter& dc) const {
    using Option = GdiPainter::TextOption;
    const QRect area = textRect();
    GdiPainter::TextFormat format = Option::NoPrefix;
    if (QFontMetrics(font()).horizontalAdvance(text()) <= area.width())
        format |= Option::SingleLine | Option::VCenter;
    // The text is black while enabled and the theme's disabledText otherwise.
    dc.drawText(area, text(), format, textColor());
}

} // namespace orendel
