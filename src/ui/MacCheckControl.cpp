// SPDX-License-Identifier: GPL-3.0-or-later
#include "MacCheckControl.h"

#include "GdiPainter.h"
#include "Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orendel {

namespace {

// Enabled text is always black whatever the theme; only disabled text takes a theme colour.
const QColor DefaultText(0, 0, 0);
// The tick overhangs the box by two pixels at the right.
constexpr int MarkOverhang = 2;

} // namespace

MacCheckControl::MacCheckControl(const QString& text, QWidget* parent)
    : QWidget(parent), m_text(text) {
    // StrongFocus lets both Tab and a click give the focus; the Space handling below needs the
    // focus.
    setFocusPolicy(Qt::StrongFocus);
}

ThemeColors MacCheckControl::themeColors() const {
    return Theme::colorsOf(this);
}

void MacCheckControl::setCheck(bool checked) {
    // An unchanged value neither repaints nor notifies.
    if (checked == m_checked)
        return;
    m_checked = checked;
    updateBox();
}

void MacCheckControl::setText(const QString& text) {
    m_text = text;
    update();
}

void MacCheckControl::setLeftText(bool leftText) {
    m_leftText = leftText;
    update();
}

void MacCheckControl::setFlat(bool flat) {
    m_flat = flat;
    update();
}

QRect MacCheckControl::boxRect() const {
    const int left = m_leftText ? width() - BoxSize : 0;
    // The box is centred vertically, rounding down: a height of 20 gives (20-12)>>1 = 4, so the
    // box is (0,4,12,12); a height of 17 gives 2. With left text, x becomes width()-12.
    return QRect(left, (height() - BoxSize) >> 1, BoxSize, BoxSize);
}

QRect MacCheckControl::textRect() const {
    // The text starts 17 pixels in (the 12-pixel box plus a 5-pixel gap), or 2 with left text, and
    // 1 pixel down.
    return rect().adjusted(m_leftText ? 2 : 17, 1, 0, 0);
}

QColor MacCheckControl::textColor() const {
    return isEnabled() ? DefaultText : themeColors().disabledText;
}

void MacCheckControl::eraseBackground(QPainter& painter) const {
    painter.fillRect(rect(), themeColors().face);
}

void MacCheckControl::setPressed(bool pressed) {
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    updateBox();
}

// Only the box is repainted, never the text, so hovering and clicking do not flicker.
void MacCheckControl::updateBox() {
    // The rectangle is widened by MarkOverhang at the right so that the part of the tick past the
    // box is also redrawn.
    update(boxRect().adjusted(0, 0, MarkOverhang, 0));
}

void MacCheckControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // This flag marks a press that began here; the move and release handlers ignore the pointer
    // without it.
    m_holdsMouse = true;
    setFocus(Qt::MouseFocusReason);
    setPressed(true);
}

void MacCheckControl::mouseMoveEvent(QMouseEvent* event) {
    if (m_holdsMouse)
        setPressed(rect().contains(event->position().toPoint()));
}

void MacCheckControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_holdsMouse) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_holdsMouse = false;
    // If the last move left the control unpressed, the release ends silently. If the control is
    // still pressed but the release point is outside, clickedInside is skipped yet clicked() is
    // still emitted.
    if (!m_pressed)
        return;
    if (rect().contains(event->position().toPoint()))
        clickedInside();
    // The pressed look is cleared after clickedInside, so the repaint shows the new check.
    // clicked() comes last, once the state is final.
    setPressed(false);
    emit clicked();
}

void MacCheckControl::keyPressEvent(QKeyEvent* event) {
    // Space only sets the pressed look; auto-repeated presses change nothing because setPressed
    // ignores an equal value.
    if (event->key() == Qt::Key_Space)
        setPressed(true);
    else
        QWidget::keyPressEvent(event);
}

// Non-Space keys go on to QWidget. An auto-repeated Space release keeps the pressed look until the
// real release.
void MacCheckControl::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space)
        QWidget::keyReleaseEvent(event);
    else if (!event->isAutoRepeat())
        setPressed(false);
}

} // namespace orendel
