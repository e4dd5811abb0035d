// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClockFace.h"

#include "GdiPainter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orendel {

namespace {

constexpr int TickMilliseconds = 1000;
constexpr double MarkFraction = 0.9;
constexpr double HourTip = 0.5;
constexpr double MinuteTip = 0.7;
constexpr double SecondTip = 0.8;

} // namespace

// The colours start as the system's, whatever the window around the clock
// has made of its own palette.
ClockFace::ClockFace(QWidget* parent, TimeSource now)
    : QWidget(parent), m_handColor(QGuiApplication::palette().color(QPalette::Highlight)),
      m_dialColor(QGuiApplication::palette().color(QPalette::Button)),
      m_backgroundColor(QGuiApplication::palette().color(QPalette::Button)), m_now(std::move(now)) {
    connect(&m_timer, &QTimer::timeout, this, &ClockFace::tick);
    setRunning(true);
}

void ClockFace::setRunning(bool running) {
    if (!running) {
        m_timer.stop();
        return;
    }
    m_canvasValid = false;
    update();
    if (m_timer.isActive())
        return;
    moveHands(readTime());
    m_timer.start(TickMilliseconds);
}

void ClockFace::setBackgroundColor(const QColor& color) {
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    redrawNow();
}

void ClockFace::setHandColor(const QColor& color) {
    if (color == m_handColor)
        return;
    m_handColor = color;
    redrawNow();
}

void ClockFace::setShowSecondHand(bool show) {
    if (show == m_showSecondHand)
        return;
    m_showSecondHand = show;
    redrawNow();
}

void ClockFace::tick() {
    moveHands(readTime());
}

void ClockFace::paintEvent(QPaintEvent* event) {
    if (!m_canvasValid || m_canvas.size() != size())
        renderClock();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_canvas, event->rect());
}

ClockFace::Reading ClockFace::readTime() const {
    const QTime now = m_now();
    return {now.hour() % 12, now.minute(), now.second()};
}

// Position p counts minutes clockwise from the top; the point lies at
// `fraction` of the radius.
QPoint ClockFace::dialPoint(int position, double fraction) const {
    const double angle = (position - 15) * std::numbers::pi / 30.0;
    const double x = std::trunc(std::cos(angle) * m_radiusX * fraction + 0.5);
    const double y = std::trunc(std::sin(angle) * m_radiusY * fraction + 0.5);
    return m_centre + QPoint(static_cast<int>(x), static_cast<int>(y));
}

// A narrow kite: the tip at `tipFraction`, the sides at a quarter turn and a
// short tail behind the centre.
QPolygon ClockFace::handPolygon(int position, double tipFraction) const {
    return QPolygon({dialPoint(position + 30, 0.1), dialPoint(position + 15, 0.05),
                     dialPoint(position, tipFraction), dialPoint(position - 15, 0.05)});
}

QPolygon ClockFace::hourHand(const Reading& reading) const {
    return handPolygon(5 * reading.hour + reading.minute / 12, HourTip);
}

QPolygon ClockFace::minuteHand(const Reading& reading) const {
    return handPolygon(reading.minute, MinuteTip);
}

QRect ClockFace::drawHand(GdiPainter& dc, const QPolygon& hand, const QColor& color) {
    dc.polygon(hand, color, color);
    return hand.boundingRect();
}

// Inverting twice at the same place restores the pixels, so this both draws
// and erases the second hand.
QRect ClockFace::invertSecondHand(GdiPainter& dc, int second) {
    const QPoint tip = dialPoint(second, SecondTip);
    dc.invertLine(m_centre, tip);
    return QPolygon({m_centre, tip}).boundingRect();
}

QRect ClockFace::drawHands(GdiPainter& dc, const Reading& reading) {
    QRect area = drawHand(dc, hourHand(reading), m_handColor);
    area |= drawHand(dc, minuteHand(reading), m_handColor);
    if (m_showSecondHand)
        area |= invertSecondHand(dc, reading.second);
    return area;
}

QRect ClockFace::eraseHands(GdiPainter& dc, const Reading& reading) {
    QRect area;
    if (m_showSecondHand)
        area |= invertSecondHand(dc, reading.second);
    area |= drawHand(dc, minuteHand(reading), m_backgroundColor);
    area |= drawHand(dc, hourHand(reading), m_backgroundColor);
    return area;
}

// Twelve large marks filled with the dial colour and 48 small ones, all with
// a raised border.
void ClockFace::drawMarks(GdiPainter& dc) {
    for (int position = 0; position < 60; ++position) {
        const QPoint at = dialPoint(position, MarkFraction);
        const int half = position % 5 == 0 ? m_markSize / 2 + 1 : 1;
        const QRect mark =
            GdiPainter::gdiRect(at.x() - half, at.y() - half, at.x() + half, at.y() + half);
        if (position % 5 == 0)
            dc.fillRect(mark, m_dialColor);
        dc.drawEdge(mark, GdiPainter::Edge::RaisedInner);
    }
}

void ClockFace::renderClock() {
    m_centre = QPoint(width() / 2, height() / 2);
    m_radiusX = width() / 2;
    m_radiusY = height() / 2;
    m_markSize = std::max(2, std::min(m_radiusX, m_radiusY) / 20);

    m_canvas = QImage(size(), QImage::Format_RGB32);
    m_canvas.fill(m_backgroundColor);
    QPainter painter(&m_canvas);
    GdiPainter dc(painter);
    drawMarks(dc);
    drawHands(dc, m_shown);
    m_canvasValid = true;
}

// When the hour or minute changed every hand is redrawn, since the hands
// overlap near the centre; otherwise only the second hand moves.
void ClockFace::moveHands(const Reading& reading) {
    const bool handsMoved = reading.hour != m_shown.hour || reading.minute != m_shown.minute;
    if (m_canvasValid && (handsMoved || m_showSecondHand)) {
        QPainter painter(&m_canvas);
        GdiPainter dc(painter);
        QRect area = handsMoved ? eraseHands(dc, m_shown) : invertSecondHand(dc, m_shown.second);
        area |= handsMoved ? drawHands(dc, reading) : invertSecondHand(dc, reading.second);
        update(area);
    }
    m_shown = reading;
}

void ClockFace::redrawNow() {
    m_canvasValid = false;
    repaint();
}

void ClockFace::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace orendel
