// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressBar.h"

#include "GdiPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orendel {

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {}

void ProgressBar::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

// Repainting the whole bar also repaints the parent beneath it, since the
// bar is not opaque, so a shorter bar leaves no trace of the longer one.
bool ProgressBar::setPosition(int position) {
    if (position < m_minimum || position > m_maximum)
        return false;
    m_position = position;
    update();
    return true;
}

void ProgressBar::setColor(const QColor& color) {
    m_color = color;
    update();
}

void ProgressBar::setBorder(bool border) {
    m_border = border;
    update();
}

// The bar lies inside a one-pixel margin; its length is the position's share
// of the range times the control's width. An empty range shows no bar.
void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    GdiPainter dc(painter);
    const QRect client = rect();
    const QRect inside = client.adjusted(1, 1, -1, -1);
    if (m_maximum > m_minimum) {
        const double filled =
            static_cast<double>(m_position - m_minimum) / (m_maximum - m_minimum) * client.width();
        const int innerRight = inside.x() + inside.width();
        const int right = std::min(innerRight, 1 + static_cast<int>(std::trunc(filled))) - 1;
        dc.fillRect(GdiPainter::gdiRect(inside.left(), inside.top(), right, inside.bottom() + 1),
                    m_color);
    }
    if (m_border)
        dc.drawEdge(client, GdiPainter::Edge::SunkenInner);
}

} // namespace orendel
