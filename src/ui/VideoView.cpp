// SPDX-License-Identifier: GPL-3.0-or-later
#include "VideoView.h"

#include <QPainter>

namespace orendel {

VideoView::VideoView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle black before anything else, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoView::showFrame(const QImage& frame) {
    m_frame = frame;
    update();
}

void VideoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    // The largest size that fits with the proportions kept: a 640×480 frame in an 800×400 view
    // becomes 533×400, centred with black bars at the sides.
    QRect target(QPoint(), m_frame.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

} // namespace orendel
