// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinLabel.h"

#include "GdiPainter.h"

#include <QPainter>

namespace orendel {

// Text and background default to black on white, but the background is painted only once setColors
// is called.
SkinLabel::SkinLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {}

void SkinLabel::setColors(const QColor& textColor, const QColor& backgroundColor) {
    m_textColor = textColor;
    m_backgroundColor = backgroundColor;
    m_hasColors = true;
    update();
}

void SkinLabel::setText(const QString& text) {
    m_text = text;
    update();
}

void SkinLabel::setTransparent(bool transparent) {
    m_transparent = transparent;
    update();
}

void SkinLabel::setIcon(const QIcon& icon, int width, int height) {
    m_icon = icon;
    m_iconSize = QSize(width, height);
    // setTransparent also schedules the repaint.
    setTransparent(true);
}

void SkinLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    GdiPainter dc(painter);
    if (!m_transparent && m_hasColors)
        dc.fillRect(rect(), m_backgroundColor);
    // The icon is kept when the label is made opaque again, but is then not drawn.
    if (m_transparent && !m_icon.isNull())
        painter.drawPixmap(QRect(QPoint(0, 0), m_iconSize), m_icon.pixmap(m_iconSize));
    using Option = GdiPainter::TextOption;
    // Text fills the whole rect, so it is drawn over an icon unless it leaves room at the top
    // left.
    dc.drawText(rect(), m_text, Option::WordBreak | Option::NoPrefix, m_textColor);
}

} // namespace orendel
