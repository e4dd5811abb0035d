// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFlags>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <optional>

class QPainter;

namespace orendel {

// Pixel-exact drawing with the rules of the Windows graphics interface that
// the skin was designed in: lines leave out their end point, frames lie one
// pixel inside their rectangle, rounded rectangles take the size of their
// corner ellipses and keep their border inside. Antialiasing is off.
// Rectangles are QRects built with gdiRect(left, top, right, bottom), right
// and bottom exclusive.
class GdiPainter {
public:
    enum class Edge {
        Etched,      // a groove: shadow then highlight, one pixel apart
        SunkenInner, // one sunken line: dark shadow at top-left, light at bottom-right
        RaisedInner, // one raised line: highlight at top-left, shadow at bottom-right
    };
    enum class Side { Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15 };
    Q_DECLARE_FLAGS(Sides, Side)

    enum class TextOption {
        Center = 0x1,
        Right = 0x2,
        VCenter = 0x4,
        SingleLine = 0x8,
        WordBreak = 0x10,
        EndEllipsis = 0x20,
        NoPrefix = 0x40, // '&' is shown as it is instead of marking an access key
    };
    Q_DECLARE_FLAGS(TextFormat, TextOption)

    explicit GdiPainter(QPainter& painter);

    static QRect gdiRect(int left, int top, int right, int bottom) {
        return QRect(left, top, right - left, bottom - top);
    }

    QPainter& painter() { return m_painter; }

    void setPixel(int x, int y, const QColor& color);
    void fillRect(const QRect& rect, const QColor& color);
    // A one-pixel border along the inside of `rect`.
    void frameRect(const QRect& rect, const QColor& color);
    // Strokes from the first point through the others; every segment leaves
    // out its end point.
    void polyline(std::initializer_list<QPoint> points, const QColor& color);
    void line(QPoint from, QPoint to, const QColor& color);
    // Every other pixel of the line in `color`, starting with the first; the
    // gaps in `gap` when given, else left untouched.
    void dottedLine(QPoint from, QPoint to, const QColor& color,
                    const std::optional<QColor>& gap = std::nullopt);
    // The rounded rectangle inside `rect` whose corners follow ellipses of
    // `corner` size; a one-pixel border in `pen` and the inside in `brush`,
    // either of which may be left out.
    void roundRect(const QRect& rect, QSize corner, const std::optional<QColor>& pen,
                   const std::optional<QColor>& brush);
    // A closed polygon: the inside in `brush`, every edge in `pen`.
    void polygon(const QPolygon& points, const QColor& pen, const QColor& brush);
    // Inverts the pixels of the line, end point excluded; a second call with
    // the same points restores them. Needs a raster paint device.
    void invertLine(QPoint from, QPoint to);
    void drawEdge(const QRect& rect, Edge edge, Sides sides = Side::All);
    void drawText(const QRect& rect, const QString& text, TextFormat format, const QColor& color);

    // The system colours that edges are drawn in.
    static QColor shadowColor() { return QColor(128, 128, 128); }
    static QColor highlightColor() { return QColor(255, 255, 255); }
    static QColor darkShadowColor() { return QColor(64, 64, 64); }
    static QColor lightColor() { return QColor(212, 208, 200); }

private:
    void drawBorder(const QRect& rect, const QColor& topLeft, const QColor& bottomRight,
                    Sides sides);

    QPainter& m_painter;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GdiPainter::Sides)
Q_DECLARE_OPERATORS_FOR_FLAGS(GdiPainter::TextFormat)

// Engraved text for disabled captions: white one pixel down and right, then
// grey 130,130,130 in place.
void drawEmbossedText(GdiPainter& dc, const QString& text, const QRect& rect,
                      GdiPainter::TextFormat format);

} // namespace orendel
