// SPDX-License-Identifier: GPL-3.0-or-later
#include "GdiPainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace orendel {

namespace {

// Calls `plot` for every pixel of the line from `from` to `to`, end point
// excluded (Bresenham).
void walkLine(QPoint from, QPoint to, const std::function<void(int, int, int)>& plot) {
    // dx is kept positive and dy negative so one error term tracks both axes, and the loop stops
    // on reaching `to`. Trace (0,0) to (3,1): dx 3, dy -1, error starts at 2, and the pixels
    // plotted are (0,0), (1,0), (2,1); equal end points plot nothing.
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    int x = from.x();
    int y = from.y();
    // index counts plotted pixels from zero; dottedLine uses its parity.
    for (int index = 0; x != to.x() || y != to.y(); ++index) {
        plot(x, y, index);
        const int doubled = 2 * error;
        // Both tests can pass in one step, which gives a diagonal move.
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

// The horizontal span [first, last] of a rounded rectangle on one row, by
// pixel centres inside the corner ellipses.
struct Span {
    int first;
    int last;
};

// rx and ry are the corner ellipse's half axes, clamped to half the rectangle; rows whose centre
// cy lies between top and bottom get no inset.
Span roundRectSpan(const QRect& rect, QSize corner, int y) {
    const double rx = std::min(corner.width(), rect.width()) / 2.0;
    const double ry = std::min(corner.height(), rect.height()) / 2.0;
    const double cy = y + 0.5;
    const double top = rect.top() + ry;
    const double bottom = rect.top() + rect.height() - ry;
    double inset = 0.0;
    // A zero corner width or height leaves inset at 0, giving square corners. Example: a 10x10
    // rect at 0,0 with corner 6x6, row 0: dy = 2.5 / 3 = 0.833, inset = 3 - 3 * 0.553 = 1.34, so
    // the span is 1..8; row 3 already spans 0..9.
    if (rx > 0.0 && ry > 0.0 && (cy < top || cy > bottom)) {
        const double dy = (cy < top ? top - cy : cy - bottom) / ry;
        inset = rx - rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    }
    // Pixel x is inside when its centre x + 0.5 lies at least `inset` in.
    const int first = rect.left() + static_cast<int>(std::ceil(inset - 0.5));
    const int last = rect.left() + rect.width() - 1 - static_cast<int>(std::ceil(inset - 0.5));
    return {first, last};
}

// Center wins over Right; VCenter counts only together with SingleLine, else text starts at the
// top; WordBreak counts only without SingleLine; '&' marks a mnemonic unless NoPrefix is set.
int qtFlags(GdiPainter::TextFormat format) {
    using Option = GdiPainter::TextOption;
    int flags = format.testFlag(Option::Center)  ? Qt::AlignHCenter
                : format.testFlag(Option::Right) ? Qt::AlignRight
                                                 : Qt::AlignLeft;
    const bool singleLine = format.testFlag(Option::SingleLine);
    flags |= singleLine && format.testFlag(Option::VCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    if (singleLine)
        flags |= Qt::TextSingleLine;
    else if (format.testFlag(Option::WordBreak))
        flags |= Qt::TextWordWrap;
    if (!format.testFlag(Option::NoPrefix))
        flags |= Qt::TextShowMnemonic;
    return flags;
}

} // namespace

// The hints are set on the caller's painter and stay so after this object is gone;
// IconMenu::drawItem wraps its use in save and restore.
GdiPainter::GdiPainter(QPainter& painter) : m_painter(painter) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
}

void GdiPainter::setPixel(int x, int y, const QColor& color) {
    m_painter.fillRect(x, y, 1, 1, color);
}

void GdiPainter::fillRect(const QRect& rect, const QColor& color) {
    if (!rect.isEmpty())
        m_painter.fillRect(rect, color);
}

// Four one-pixel strips along the inside edges; a rectangle one pixel wide or high comes out
// filled solid.
void GdiPainter::frameRect(const QRect& rect, const QColor& color) {
    if (rect.isEmpty())
        return;
    const int w = rect.width();
    const int h = rect.height();
    fillRect(QRect(rect.left(), rect.top(), w, 1), color);
    fillRect(QRect(rect.left(), rect.top() + h - 1, w, 1), color);
    fillRect(QRect(rect.left(), rect.top(), 1, h), color);
    fillRect(QRect(rect.left() + w - 1, rect.top(), 1, h), color);
}

void GdiPainter::line(QPoint from, QPoint to, const QColor& color) {
    walkLine(from, to, [&](int x, int y, int) { setPixel(x, y, color); });
}

// previous points into the initializer list, which lives until the call returns. Fewer than two
// points draw nothing.
void GdiPainter::polyline(std::initializer_list<QPoint> points, const QColor& color) {
    const QPoint* previous = nullptr;
    for (const QPoint& point : points) {
        if (previous)
            line(*previous, point, color);
        previous = &point;
    }
}

void GdiPainter::dottedLine(QPoint from, QPoint to, const QColor& color,
                            const std::optional<QColor>& gap) {
    walkLine(from, to, [&](int x, int y, int index) {
        if (index % 2 == 0)
            setPixel(x, y, color);
        else if (gap)
            setPixel(x, y, *gap);
    });
}

// The spans of all rows are computed first because the border test of a row needs the rows above
// and below. The fill comes before the border so border pixels overwrite it.
void GdiPainter::roundRect(const QRect& rect, QSize corner, const std::optional<QColor>& pen,
                           const std::optional<QColor>& brush) {
    if (rect.isEmpty())
        return;
    std::vector<Span> spans;
    spans.reserve(static_cast<size_t>(rect.height()));
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        spans.push_back(roundRectSpan(rect, corner, y));
    const auto spanAt = [&](int row) { return spans[static_cast<size_t>(row)]; };
    const int rows = rect.height();
    for (int row = 0; row < rows; ++row) {
        const int y = rect.top() + row;
        const Span span = spanAt(row);
        if (span.first > span.last)
            continue;
        if (brush)
            fillRect(QRect(span.first, y, span.last - span.first + 1, 1), *brush);
        if (!pen)
            continue;
        // The border is every pixel of the shape with a neighbour outside it.
        const bool edgeRow = row == 0 || row == rows - 1;
        const Span above = edgeRow ? span : spanAt(row - 1);
        const Span below = edgeRow ? span : spanAt(row + 1);
        for (int x = span.first; x <= span.last; ++x) {
            const bool border = edgeRow || x == span.first || x == span.last || x < above.first ||
                                x > above.last || x < below.first || x > below.last;
            if (border)
                setPixel(x, y, *pen);
        }
    }
}

// An empty polygon draws nothing. Only the fill goes through QPainter, pen off inside save and
// restore; the outline follows with line, closing from the last point back to the first.
void GdiPainter::polygon(const QPolygon& points, const QColor& pen, const QColor& brush) {
    if (points.isEmpty())
        return;
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(brush);
    // A point names a pixel, whose centre lies half a pixel further in.
    m_painter.drawPolygon(QPolygonF(points).translated(0.5, 0.5));
    m_painter.restore();
    for (qsizetype index = 0; index < points.size(); ++index)
        line(points[index], points[(index + 1) % points.size()], pen);
}

// RasterOp_NotDestination replaces each destination pixel by its inverse whatever the fill colour,
// so black only satisfies fillRect; the previous composition mode is put back afterwards.
void GdiPainter::invertLine(QPoint from, QPoint to) {
    const QPainter::CompositionMode mode = m_painter.compositionMode();
    m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    walkLine(from, to, [&](int x, int y, int) { m_painter.fillRect(x, y, 1, 1, Qt::black); });
    m_painter.setCompositionMode(mode);
}

// right and bottom are the last pixels inside. Top and left are drawn first, so when all sides are
// drawn the top-right and bottom-left corner pixels end in bottomRight.
void GdiPainter::drawBorder(const QRect& rect, const QColor& topLeft, const QColor& bottomRight,
                            Sides sides) {
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width() - 1;
    const int bottom = rect.top() + rect.height() - 1;
    if (sides.testFlag(Side::Top))
        fillRect(QRect(left, top, rect.width(), 1), topLeft);
    if (sides.testFlag(Side::Left))
        fillRect(QRect(left, top, 1, rect.height()), topLeft);
    if (sides.testFlag(Side::Bottom))
        fillRect(QRect(left, bottom, rect.width(), 1), bottomRight);
    if (sides.testFlag(Side::Right))
        fillRect(QRect(right, top, 1, rect.height()), bottomRight);
}

void GdiPainter::drawEdge(const QRect& rect, Edge edge, Sides sides) {
    if (edge == Edge::SunkenInner) {
        drawBorder(rect, darkShadowColor(), lightColor(), sides);
        return;
    }
    if (edge == Edge::RaisedInner) {
        drawBorder(rect, highlightColor(), shadowColor(), sides);
        return;
    }
    drawBorder(rect, shadowColor(), highlightColor(), sides);
    // The inner border sits one pixel in: on the top side, shadow on row top and highlight on row
    // top + 1.
    drawBorder(rect.adjusted(1, 1, -1, -1), highlightColor(), shadowColor(), sides);
}

void GdiPainter::drawText(const QRect& rect, const QString& text, TextFormat format,
                          const QColor& color) {
    QString shown = text;
    // Eliding happens only for single-line text and uses the same mnemonic rule as the drawing, so
    // a hidden '&' does not count toward the width.
    if (format.testFlag(TextOption::EndEllipsis) && format.testFlag(TextOption::SingleLine)) {
        const int flags = format.testFlag(TextOption::NoPrefix) ? 0 : Qt::TextShowMnemonic;
        shown =
            QFontMetrics(m_painter.font()).elidedText(text, Qt::ElideRight, rect.width(), flags);
    }
    // Text is drawn hard-edged like the rest of the skin.
    QFont font = m_painter.font();
    // The font and pen stay set on the shared painter after the call.
    font.setStyleStrategy(QFont::NoAntialias);
    m_painter.setFont(font);
    m_painter.setPen(color);
    m_painter.drawText(rect, qtFlags(format), shown);
}

void drawEmbossedText(GdiPainter& dc, const QString& text, const QRect& rect,
                      GdiPainter::TextFormat format) {
    dc.drawText(rect.adjusted(1, 1, 1, 1), text, format, QColor(255, 255, 255));
    dc.drawText(rect, text, format, QColor(130, 130, 130));
}

} // namespace orendel
