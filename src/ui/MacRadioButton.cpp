// SPDX-License-Identifier: GPL-3.0-or-later
#include "MacRadioButton.h"

#include "GdiPainter.h"

#include <QKeyEvent>
#include <QPainter>

namespace orendel {

namespace {

// The inside of an unpressed circle: the white of a fresh device context's brush.
const QColor CircleInside(255, 255, 255);

QColor darker(const QColor& color) {
    const auto channel = [](int value) { return value < 40 ? value : value - 40; };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

// A pressed radio is drawn 40 darker in every shade but the frame and edge.
ThemeColors pressedColors(ThemeColors c) {
    for (QColor* color : {&c.face, &c.shadow, &c.highlight, &c.faceShade, &c.faceLight})
        *color = darker(*color);
    return c;
}

} // namespace

MacRadioButton::MacRadioButton(const QString& text, QWidget* parent)
    : MacCheckControl(text, parent) {}

QList<MacRadioButton*> MacRadioButton::group() {
    if (!parentWidget())
        return {this};
    return parentWidget()->findChildren<MacRadioButton*>(Qt::FindDirectChildrenOnly);
}

void MacRadioButton::clickedInside() {
    setCheck(true);
    uncheckGroup();
}

void MacRadioButton::uncheckGroup() {
    for (MacRadioButton* radio : group()) {
        if (radio != this)
            radio->setCheck(false);
    }
}

void MacRadioButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
    if (!arrow || holdsMouse()) {
        MacCheckControl::keyPressEvent(event);
        return;
    }
    moveCheck(key == Qt::Key_Right || key == Qt::Key_Down);
}

// The check and the focus go to the neighbour; a radio alone in its group
// keeps its check.
void MacRadioButton::moveCheck(bool forward) {
    MacRadioButton* next = neighbour(forward);
    uncheckGroup();
    if (next == this)
        return;
    setCheck(false);
    next->setCheck(true);
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// The next (or previous) radio of the group that can take the focus,
// wrapping around at the ends.
MacRadioButton* MacRadioButton::neighbour(bool forward) {
    const QList<MacRadioButton*> radios = group();
    const qsizetype count = radios.size();
    const qsizetype start = radios.indexOf(this);
    for (qsizetype step = 1; step < count; ++step) {
        const qsizetype index = (start + (forward ? step : count - step)) % count;
        MacRadioButton* radio = radios[index];
        if (radio->isVisible() && radio->isEnabled())
            return radio;
    }
    return this;
}

void MacRadioButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    GdiPainter dc(painter);
    eraseBackground(painter);
    const bool pressed = isPressed();
    const ThemeColors c = pressed && !isFlat() ? pressedColors(themeColors()) : themeColors();
    const QRect box = boxRect();
    const QColor inside = !isFlat() ? CircleInside : pressed ? c.face : c.highlight;
    dc.roundRect(box, QSize(10, 10), c.frame, inside);
    if (isEnabled() && !isFlat())
        drawBevel(dc, c, box.topLeft());
    if (check()) {
        const QColor& mark = isEnabled() ? c.frame : c.shadow;
        dc.roundRect(box.adjusted(3, 3, -3, -3), QSize(2, 2), mark, mark);
    }
    dc.drawText(textRect(), text(), {}, textColor());
}

// The bevel strokes of the circle. Checked or pressed, every stroke is turned
// by half a circle (n becomes 11 - n), so the circle looks sunken.
void MacRadioButton::drawBevel(GdiPainter& dc, const ThemeColors& c, QPoint origin) const {
    const bool turned = check() || isPressed();
    const int x = origin.x();
    const int y = origin.y();
    const auto p = [&](int nx, int ny) {
        return QPoint(x + (turned ? 11 - nx : nx), y + (turned ? 11 - ny : ny));
    };
    const auto pixel = [&](QPoint at, const QColor& color) { dc.setPixel(at.x(), at.y(), color); };

    dc.line({x, y + 4}, {x + 5, y - 1}, c.edgeShade);
    dc.line({x + 7, y}, {x + 12, y + 5}, c.edgeShade);
    dc.line({x + 11, y + 7}, {x + 6, y + 12}, c.edgeShade);
    dc.line({x + 4, y + 11}, {x - 1, y + 6}, c.edgeShade);
    pixel(p(2, 2), c.face);

    dc.polyline({p(1, 6), p(1, 4), p(4, 1), p(7, 1)}, c.faceLight);
    pixel(p(3, 3), c.faceLight);

    dc.polyline({p(2, 7), p(2, 4), p(6, 4)}, c.highlight);
    dc.polyline({p(4, 5), p(4, 2), p(8, 2)}, c.highlight);
    pixel(p(3, 5), c.highlight);
    pixel(p(5, 3), c.highlight);
    pixel(p(3, 6), c.faceLight);
    pixel(p(6, 3), c.faceLight);

    dc.line(p(2, 8), p(9, 1), c.faceLight);
    dc.line(p(3, 8), p(9, 2), c.faceLight);
    dc.line(p(4, 8), p(9, 3), c.faceLight);

    dc.line(p(6, 9), p(10, 5), c.faceShade);
    dc.line(p(7, 9), p(10, 6), c.faceShade);

    dc.polyline({p(4, 10), p(7, 10), p(10, 7), p(10, 3)}, c.shadow);
}

} // namespace orendel
