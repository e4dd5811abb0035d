// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GdiPainter.h"

#include "TestImages.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace orendel {

namespace {

// Pixel colours compared exactly. RGB32 images hold no alpha, so a pixel either matches or it does
// not.
const QColor White(255, 255, 255);
const QColor Ink(10, 20, 30);
const QColor Fill(200, 100, 50);

// Paints on a white image of the given size and returns it.
QImage paint(int width, int height, const std::function<void(GdiPainter&)>& draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(White);
    QPainter painter(&image);
    // GdiPainter draws through the QPainter it wraps.
    GdiPainter dc(painter);
    draw(dc);
    // Painting ends before the image is copied out, so the returned image holds every stroke.
    painter.end();
    return image;
}

// The image as rows of characters: '#' for Ink, 'o' for Fill, '.' for white.
std::vector<std::string> rows(const QImage& image) {
    // Each pixel becomes a character. A colour outside the map shows as another character, '?' in
    // the raised-border test.
    return imageRows(image, {{'#', Ink}, {'o', Fill}, {'.', White}});
}

} // namespace

// The slanted line from (0,4) to (4,0) fills (0,4) through (3,1) and skips (4,0). The vertical
// line from y 0 to 3 fills rows 0 to 2 in column 5.
TEST(GdiPainter, LinesLeaveOutTheirEndPoint) {
    const QImage image = paint(6, 6, [](GdiPainter& dc) {
        dc.polyline({{0, 4}, {4, 0}}, Ink);
        dc.line({5, 0}, {5, 3}, Ink);
    });
    const std::vector<std::string> expected = {
        ".....#", "...#.#", "..#..#", ".#....", "#.....", "......",
    };
    EXPECT_EQ(rows(image), expected);
}

// The shared corner (0,0) is drawn as one pixel. The final point (4,0) is left out, just as a
// single line leaves out its end.
TEST(GdiPainter, PolylineJoinsSegmentsWithoutTheLastPoint) {
    const QImage image = paint(5, 4, [](GdiPainter& dc) {
        dc.polyline({{0, 3}, {0, 0}, {4, 0}}, Ink);
    });
    const std::vector<std::string> expected = {
        "####.",
        "#....",
        "#....",
        "#....",
    };
    EXPECT_EQ(rows(image), expected);
}

TEST(GdiPainter, FrameRectLiesInsideTheRectangle) {
    const QImage image =
        paint(6, 5, [](GdiPainter& dc) { dc.frameRect(GdiPainter::gdiRect(1, 1, 5, 4), Ink); });
    const std::vector<std::string> expected = {
        "......", ".####.", ".#..#.", ".####.", ".....",
    };
    EXPECT_EQ(rows(image)[0], expected[0]);
    EXPECT_EQ(rows(image)[1], expected[1]);
    EXPECT_EQ(rows(image)[2], expected[2]);
    EXPECT_EQ(rows(image)[3], expected[3]);
    // Row 4 lies on the exclusive bottom edge, so it must stay blank.
    EXPECT_EQ(rows(image)[4], "......");
}

// With 6×6 corners in a 10×8 rectangle, only the single outermost pixel of each corner is cut. The
// outline stays inside the rectangle and the fill covers everything within it.
TEST(GdiPainter, RoundRectCutsItsCornersAndKeepsTheBorderInside) {
    const QImage image = paint(10, 8, [](GdiPainter& dc) {
        dc.roundRect(GdiPainter::gdiRect(0, 0, 10, 8), QSize(6, 6), Ink, Fill);
    });
    const std::vector<std::string> expected = {
        ".########.", "#oooooooo#", "#oooooooo#", "#oooooooo#",
        "#oooooooo#", "#oooooooo#", "#oooooooo#", ".########.",
    };
    EXPECT_EQ(rows(image), expected);
}

TEST(GdiPainter, RoundRectWithoutCornersIsAPlainRectangle) {
    const QImage image = paint(4, 3, [](GdiPainter& dc) {
        // Zero-sized corners and no fill give a one-pixel outline with the inside left white.
        dc.roundRect(GdiPainter::gdiRect(0, 0, 4, 3), QSize(0, 0), Ink, std::nullopt);
    });
    const std::vector<std::string> expected = {"####", "#..#", "####"};
    EXPECT_EQ(rows(image), expected);
}

// 10×10 corners on a 12×12 square give a circle. The loop checks a left-right mirror and the
// diagonal mirror (x and y swapped) for every pixel. The corner stays white, and the middles of
// the top and left sides are ink.
TEST(GdiPainter, CircleFromFullCornersIsSymmetric) {
    const QImage image = paint(12, 12, [](GdiPainter& dc) {
        dc.roundRect(GdiPainter::gdiRect(0, 0, 12, 12), QSize(10, 10), Ink, std::nullopt);
    });
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(image.pixel(x, y), image.pixel(11 - x, y)) << x << "," << y;
            EXPECT_EQ(image.pixel(x, y), image.pixel(y, x)) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixelColor(0, 0), White);
    EXPECT_EQ(image.pixelColor(5, 0), Ink);
    EXPECT_EQ(image.pixelColor(0, 5), Ink);
}

// Both lines cover x 0 to 5, with ink on even columns. Without a second colour, the odd columns
// keep the white background; with Fill given, they take Fill.
TEST(GdiPainter, DottedLineAlternatesAndFillsGapsOnlyWhenAsked) {
    const QImage image = paint(6, 2, [](GdiPainter& dc) {
        dc.dottedLine({0, 0}, {6, 0}, Ink);
        dc.dottedLine({0, 1}, {6, 1}, Ink, Fill);
    });
    const std::vector<std::string> expected = {"#.#.#.", "#o#o#o"};
    EXPECT_EQ(rows(image), expected);
}

// The edge rectangle starts at row 1: row 0 outside it keeps the fill, row 1 is shadow across the
// full width, row 2 is highlight, and row 3 is untouched.
TEST(GdiPainter, EtchedTopEdgeIsShadowOverHighlight) {
    const QImage image = paint(6, 4, [](GdiPainter& dc) {
        dc.fillRect(GdiPainter::gdiRect(0, 0, 6, 4), Fill);
        dc.drawEdge(GdiPainter::gdiRect(0, 1, 6, 4), GdiPainter::Edge::Etched,
                    GdiPainter::Side::Top);
    });
    EXPECT_EQ(image.pixelColor(3, 0), Fill);
    EXPECT_EQ(image.pixelColor(0, 1), GdiPainter::shadowColor());
    EXPECT_EQ(image.pixelColor(5, 1), GdiPainter::shadowColor());
    EXPECT_EQ(image.pixelColor(1, 2), GdiPainter::highlightColor());
    EXPECT_EQ(image.pixelColor(3, 3), Fill);
}

// A sunken inner border paints the top and left in the dark shadow and the bottom and right in the
// light colour. The inside is not filled and stays white.
TEST(GdiPainter, SunkenInnerBorderFramesTheRectangle) {
    const QImage image = paint(5, 5, [](GdiPainter& dc) {
        dc.drawEdge(GdiPainter::gdiRect(0, 0, 5, 5), GdiPainter::Edge::SunkenInner);
    });
    EXPECT_EQ(image.pixelColor(0, 0), GdiPainter::darkShadowColor());
    EXPECT_EQ(image.pixelColor(0, 3), GdiPainter::darkShadowColor());
    EXPECT_EQ(image.pixelColor(4, 4), GdiPainter::lightColor());
    EXPECT_EQ(image.pixelColor(4, 1), GdiPainter::lightColor());
    EXPECT_EQ(image.pixelColor(2, 2), White);
}

// The background is Fill, so any white pixel must come from the embossed text's lower copy, and
// the grey from the upper copy.
TEST(GdiPainter, EmbossedTextIsWhiteBelowGrey) {
    const QImage image = paint(60, 20, [](GdiPainter& dc) {
        dc.fillRect(GdiPainter::gdiRect(0, 0, 60, 20), Fill);
        drawEmbossedText(dc, QStringLiteral("III"), GdiPainter::gdiRect(0, 0, 60, 18),
                         GdiPainter::TextOption::SingleLine);
    });
    EXPECT_TRUE(containsColor(image, image.rect(), QColor(130, 130, 130)));
    EXPECT_TRUE(containsColor(image, image.rect(), White));
}

// Unlike polyline, the polygon outline includes its last point and closes back to the first, so
// all four edges, (6,5) included, are ink.
TEST(GdiPainter, PolygonFillsItsInsideAndOutlinesEveryEdge) {
    const QImage image = paint(7, 6, [](GdiPainter& dc) {
        dc.polygon(QPolygon({QPoint(0, 0), QPoint(6, 0), QPoint(6, 5), QPoint(0, 5)}), Ink, Fill);
    });
    const std::vector<std::string> expected = {
        "#######", "#ooooo#", "#ooooo#", "#ooooo#", "#ooooo#", "#######",
    };
    EXPECT_EQ(rows(image), expected);
}

// Slanted edges: the inside meets the outline on every row, leaving no gap.
TEST(GdiPainter, PolygonInsideReachesItsSlantedOutline) {
    // Three shapes with steep, shallow and diagonal edges.
    const QPolygon shapes[] = {
        QPolygon({QPoint(2, 0), QPoint(9, 27), QPoint(5, 29), QPoint(0, 3)}),
        QPolygon({QPoint(0, 5), QPoint(29, 0), QPoint(27, 9), QPoint(3, 8)}),
        QPolygon({QPoint(14, 0), QPoint(29, 13), QPoint(15, 29), QPoint(0, 17)}),
    };
    for (const QPolygon& shape : shapes) {
        const QImage image = paint(30, 30, [&](GdiPainter& dc) { dc.polygon(shape, Ink, Fill); });
        for (const std::string& row : rows(image)) {
            // Each painted row must be one unbroken run of ink and fill. The first '.' after the
            // run starts must lie just past its last painted pixel, or be absent when the run
            // reaches the last column.
            const size_t first = row.find_first_not_of('.');
            if (first == std::string::npos)
                continue;
            const size_t last = row.find_last_not_of('.');
            EXPECT_EQ(row.find('.', first), last + 1 == row.size() ? std::string::npos : last + 1)
                << row;
        }
    }
}

TEST(GdiPainter, InvertedLineLeavesOutItsEndAndUndoesItself) {
    // Inverts x 0 to 3 on row 1; the end point x 4 is left out.
    const auto invert = [](GdiPainter& dc) { dc.invertLine({0, 1}, {4, 1}); };
    QImage image = paint(5, 3, [&](GdiPainter& dc) {
        dc.fillRect(GdiPainter::gdiRect(0, 0, 5, 3), Fill);
        invert(dc);
    });
    // Inversion flips each channel: (200,100,50) becomes (55,155,205).
    const QColor inverted(255 - Fill.red(), 255 - Fill.green(), 255 - Fill.blue());
    EXPECT_EQ(image.pixelColor(0, 1), inverted);
    EXPECT_EQ(image.pixelColor(3, 1), inverted);
    EXPECT_EQ(image.pixelColor(4, 1), Fill);
    EXPECT_EQ(image.pixelColor(2, 0), Fill);

    // A second painter on the same image inverts the same pixels again, which must restore Fill on
    // the whole row.
    QPainter painter(&image);
    GdiPainter dc(painter);
    invert(dc);
    painter.end();
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(image.pixelColor(x, 1), Fill) << x;
}

// The top row and left column come out white ('.'). The right column and bottom row come out in a
// colour outside the map ('?'), which the next lines pin to shadowColor, corners (3,0) and (0,3)
// included.
TEST(GdiPainter, RaisedInnerBorderIsLightAboveAndShadowBelow) {
    const QImage image = paint(4, 4, [](GdiPainter& dc) {
        dc.fillRect(GdiPainter::gdiRect(0, 0, 4, 4), Fill);
        dc.drawEdge(GdiPainter::gdiRect(0, 0, 4, 4), GdiPainter::Edge::RaisedInner);
    });
    const std::vector<std::string> expected = {"...?", ".oo?", ".oo?", "????"};
    EXPECT_EQ(rows(image), expected);
    EXPECT_EQ(image.pixelColor(3, 0), GdiPainter::shadowColor());
    EXPECT_EQ(image.pixelColor(0, 3), GdiPainter::shadowColor());
}

} // namespace orendel
