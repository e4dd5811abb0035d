// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace orendel {

class GdiPainter;

// An analogue clock: sixty dial marks, kite-shaped hour and minute hands and
// an optional second hand drawn by inverting the pixels under it. The dial
// fills the control, so it is an ellipse when the control is not square.
// Once a second it reads the time and redraws only the hands that moved.
class ClockFace : public QWidget {
    Q_OBJECT

public:
    using TimeSource = std::function<QTime()>;

    explicit ClockFace(QWidget* parent = nullptr, TimeSource now = &QTime::currentTime);

    // Starts or stops the one-second timer.
    void setRunning(bool running);
    // Each setter redraws the whole clock at once, but only when the value changes.
    void setBackgroundColor(const QColor& color);
    void setHandColor(const QColor& color);
    void setShowSecondHand(bool show);

    // Reads the time and moves the hands that changed; the timer calls it
    // every second.
    void tick();

signals:
    // The left button was double-clicked on the clock.
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Reading {
        int hour;
        int minute;
        int second;
    };

    Reading readTime() const;
    QPoint dialPoint(int position, double fraction) const;
    QPolygon handPolygon(int position, double tipFraction) const;
    QPolygon hourHand(const Reading& reading) const;
    QPolygon minuteHand(const Reading& reading) const;
    QRect drawHand(GdiPainter& dc, const QPolygon& hand, const QColor& color);
    QRect invertSecondHand(GdiPainter& dc, int second);
    // Both return the area they changed.
    QRect drawHands(GdiPainter& dc, const Reading& reading);
    QRect eraseHands(GdiPainter& dc, const Reading& reading);
    void drawMarks(GdiPainter& dc);
    void renderClock();
    void moveHands(const Reading& reading);
    void redrawNow();

    QColor m_handColor;
    QColor m_dialColor;
    QColor m_backgroundColor;
    QPoint m_centre;
    int m_radiusX = -1;
    int m_radiusY = -1;
    int m_markSize = 2;
    Reading m_shown{0, 0, 0};
    QTimer m_timer;
    bool m_showSecondHand = true;
    TimeSource m_now;
    // The clock's pixels. A full paint renders it; a tick draws the moved
    // hands into it and repaints only their area.
    QImage m_canvas;
    bool m_canvasValid = false;
};

} // namespace orendel
