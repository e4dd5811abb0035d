// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinCaption.h"

#include "Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace orendel {

namespace {

// One colour per row from the top, 25 in all, as Gradient's size requires.
const SkinCaption::Gradient SilverGradient = {{
    {188, 188, 207}, {168, 167, 191}, {164, 163, 190}, {172, 171, 196}, {175, 174, 199},
    {177, 179, 200}, {180, 182, 199}, {182, 184, 201}, {186, 188, 204}, {189, 192, 206},
    {193, 196, 210}, {196, 200, 212}, {203, 206, 217}, {207, 210, 221}, {214, 216, 224},
    {220, 222, 229}, {227, 228, 234}, {234, 236, 240}, {240, 241, 245}, {246, 247, 249},
    {251, 252, 252}, {255, 255, 255}, {228, 227, 227}, {188, 189, 205}, {102, 102, 126},
}};

const SkinCaption::Gradient GreenGradient = {{
    {177, 192, 136}, {170, 184, 131}, {170, 184, 131}, {168, 182, 128}, {170, 184, 131},
    {170, 184, 131}, {170, 184, 131}, {170, 184, 131}, {170, 184, 131}, {170, 184, 131},
    {173, 189, 133}, {175, 189, 133}, {176, 192, 136}, {180, 196, 139}, {182, 198, 141},
    {186, 200, 142}, {187, 200, 143}, {194, 205, 149}, {194, 205, 149}, {194, 205, 149},
    {194, 205, 149}, {190, 203, 146}, {186, 200, 142}, {167, 182, 128}, {150, 168, 103},
}};

// The drag band is the strip without its bottom row.
constexpr int DragBandHeight = SkinCaption::Height - 1;

} // namespace

// The strip is placed at the parent's top left at a fixed 1600 pixels wide, whatever the window's
// width; followTheme chooses the first gradient, and under a theme without one paint draws
// nothing.
SkinCaption::SkinCaption(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, Width, Height);
    followTheme();
}

// Only these two theme ids map to a gradient.
const SkinCaption::Gradient* SkinCaption::gradientOf(int themeId) {
    if (themeId == ThemePalette::Silver)
        return &SilverGradient;
    if (themeId == ThemePalette::Green)
        return &GreenGradient;
    return nullptr;
}

void SkinCaption::followTheme() {
    if (const Gradient* gradient = gradientOf(Theme::of(this))) {
        m_gradient = gradient;
        update();
    }
}

bool SkinCaption::event(QEvent* event) {
    // Events that Theme::affects reports make the strip look up its gradient again before the base
    // handling.
    if (Theme::affects(event))
        followTheme();
    return QWidget::event(event);
}

void SkinCaption::paintEvent(QPaintEvent*) {
    if (!m_gradient)
        return;
    QPainter painter(this);
    // Each row is a one-pixel band across the strip's width; row runs 0 to 24, inside the array's
    // 25 entries.
    for (int row = 0; row < Height; ++row)
        painter.fillRect(0, row, width(), 1, (*m_gradient)[static_cast<size_t>(row)]);
}

bool SkinCaption::inDragBand(QPoint pos) {
    // The band is x 0 to 1599 and y 0 to 23, so a press at y 24 starts no drag.
    return pos.x() >= 0 && pos.x() < Width && pos.y() >= 0 && pos.y() < DragBandHeight;
}

void SkinCaption::mousePressEvent(QMouseEvent* event) {
    // Presses of other buttons neither set nor clear the flag.
    if (event->button() == Qt::LeftButton && inDragBand(event->position().toPoint()))
        m_dragging = true;
}

void SkinCaption::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

// The window system moves the window from here on, as if its own caption
// had been dragged; the flag stays set until the button comes up.
void SkinCaption::mouseMoveEvent(QMouseEvent* event) {
    // Exactly the left button is required: left and right held together fail, as does Shift with
    // left.
    const bool leftAlone =
        event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    // The native window may not exist yet, so a null handle is checked before use.
    QWindow* handle = window()->windowHandle();
    if (m_dragging && leftAlone && inDragBand(event->position().toPoint()) &&
        !window()->isMaximized() && handle)
        handle->startSystemMove();
    else
        m_dragging = false;
}

} // namespace orendel
