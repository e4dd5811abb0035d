// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/IconMenu.h"
#include "ui/GdiPainter.h"

#include "TestImages.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Face is the background an unselected item shows by default, as the selected-item test checks at
// the cut item.
const QColor Face(224, 223, 227);
const QColor Selection(210, 230, 255);
const QColor SelectionFrame(80, 100, 180);
const QColor Text(0, 0, 0);
const QColor IconColor(200, 0, 0);
// What the platform adds to every measured item width.
constexpr int CheckMarkSpace = 12;

QIcon squareIcon() {
    // A solid pixmap, so any pixel of the icon is exactly IconColor.
    QPixmap pixmap(16, 16);
    pixmap.fill(IconColor);
    return QIcon(pixmap);
}

// The editor's context menu: three items, a separator and two more.
struct Menu {
    IconMenu menu;
    // Members initialize in declaration order after the menu, so the actions appear in this order,
    // with the separator between Paste and Insert a Picture.
    QAction* cut = menu.addAction(QStringLiteral("Cut"));
    QAction* paste = menu.addAction(QStringLiteral("Paste"));
    QAction* separator = menu.addSeparator();
    QAction* picture = menu.addAction(QStringLiteral("Insert a Picture"));

    QImage image() {
        // Sizing to sizeHint before grabbing makes the image cover every item.
        menu.resize(menu.sizeHint());
        return menu.grab().toImage();
    }
    int textWidth(const QString& text) const {
        // The text's advance in the menu's own font, the measure the expected item width is built
        // from.
        return QFontMetrics(menu.font()).horizontalAdvance(text);
    }
};

} // namespace

// Every item, even the short Cut, is as wide as the longest text plus the indent plus
// CheckMarkSpace. The indent is 22, or 26 once any item has an icon. The item height is set to 21,
// while a separator stays 12 high.
TEST(IconMenu, ItemsTakeTheLongestTextPlusTheIndent) {
    for (const bool withIcon : {false, true}) {
        Menu menu;
        if (withIcon)
            menu.paste->setIcon(squareIcon());
        menu.menu.setItemHeight(21);
        const int indent = withIcon ? 26 : 22;
        const QRect item = menu.menu.actionGeometry(menu.cut);
        EXPECT_EQ(item.width(),
                  menu.textWidth(QStringLiteral("Insert a Picture")) + indent + CheckMarkSpace);
        EXPECT_EQ(item.height(), 21);
        EXPECT_EQ(menu.menu.actionGeometry(menu.separator).height(), 12);

        // No text is drawn left of the indent.
        const QImage image = menu.image();
        // Shrinking the rectangle to its leftmost indent columns: none of them may hold a text
        // pixel.
        EXPECT_FALSE(containsColor(image, item.adjusted(0, 0, indent - item.width(), 0), Text));
        EXPECT_TRUE(containsColor(image, item, Text));
    }
}

// Asking for a geometry fixes the width. An item added later, longer and with an icon, neither
// widens itself nor the earlier items.
TEST(IconMenu, WidthIsMeasuredOnce) {
    Menu menu;
    const int width = menu.menu.actionGeometry(menu.cut).width();
    QAction* longer = menu.menu.addAction(QStringLiteral("A much longer item than all others"));
    longer->setIcon(squareIcon());
    EXPECT_EQ(menu.menu.actionGeometry(longer).width(), width);
    EXPECT_EQ(menu.menu.actionGeometry(menu.cut).width(), width);
}

TEST(IconMenu, SelectedItemHasAFramedLightBlueBox) {
    Menu menu;
    menu.menu.setActiveAction(menu.paste);
    const QImage image = menu.image();
    const QRect item = menu.menu.actionGeometry(menu.paste);
    // A one-pixel SelectionFrame on the item's border, with Selection inside it, at both corners.
    EXPECT_EQ(image.pixelColor(item.topLeft()), SelectionFrame);
    EXPECT_EQ(image.pixelColor(item.bottomRight()), SelectionFrame);
    EXPECT_EQ(image.pixelColor(item.topLeft() + QPoint(1, 1)), Selection);
    EXPECT_EQ(image.pixelColor(item.bottomRight() - QPoint(1, 1)), Selection);
    const QRect other = menu.menu.actionGeometry(menu.cut);
    EXPECT_EQ(image.pixelColor(other.topLeft()), Face);
}

// The check box covers the icon: 14x14 in the selection colour, framed and
// ticked in the text colour by seven strokes of three pixels.
TEST(IconMenu, CheckedItemShowsTheDrawnCheckBoxOverItsIcon) {
    Menu menu;
    menu.picture->setIcon(squareIcon());
    menu.picture->setCheckable(true);
    menu.picture->setChecked(true);
    const QImage image = menu.image();
    const QRect item = menu.menu.actionGeometry(menu.picture);
    // The box starts 4 pixels into the item and is centred vertically with integer division. An
    // item 21 high puts it (21 - 14) / 2 = 3 rows down.
    const int x = item.left() + 4;
    const int y = item.top() + (item.height() - 14) / 2;

    const std::vector<std::string> rows =
        imageRows(image, QRect(x, y, 14, 14), {{'#', Text}, {'.', Selection}});
    const std::vector<std::string> expected = {
        "##############", "#............#", "#............#", "#............#", "#.........#..#",
        "#........##..#", "#...#...###..#", "#...##.###...#", "#...#####....#", "#....###.....#",
        "#.....#......#", "#............#", "#............#", "##############",
    };
    EXPECT_EQ(rows, expected);
    // The box ends at x + 13, so x + 15 on its middle row lies in the icon beside it.
    EXPECT_EQ(image.pixelColor(x + 15, y + 7), IconColor) << "the icon shows right of the box";
}

TEST(IconMenu, DisabledItemIsEmbossedAlsoWhenSelected) {
    // A disabled item is embossed in grey and white, with no black text, both unselected and
    // selected. Only the corner pixel tells the two states apart.
    for (const bool selected : {false, true}) {
        Menu menu;
        menu.cut->setEnabled(false);
        if (selected)
            menu.menu.setActiveAction(menu.cut);
        const QImage image = menu.image();
        const QRect item = menu.menu.actionGeometry(menu.cut);
        EXPECT_EQ(image.pixelColor(item.topLeft()), selected ? SelectionFrame : Face);
        EXPECT_FALSE(containsColor(image, item, Text));
        EXPECT_TRUE(containsColor(image, item, QColor(130, 130, 130)));
        EXPECT_TRUE(containsColor(image, item, QColor(255, 255, 255)));
    }
}

TEST(IconMenu, SeparatorIsAnEtchedLine) {
    Menu menu;
    menu.menu.setBackgroundColor(QColor(236, 233, 216));
    const QImage image = menu.image();
    const QRect item = menu.menu.actionGeometry(menu.separator);
    // The etched line starts 6 pixels in and 5 down. The shadow row is followed by a highlight row
    // one pixel down and one to the right.
    const QPoint lineStart = item.topLeft() + QPoint(6, 5);
    EXPECT_EQ(image.pixelColor(lineStart), GdiPainter::shadowColor());
    EXPECT_EQ(image.pixelColor(lineStart + QPoint(1, 1)), GdiPainter::highlightColor());
    // The pixel before the start, and the row above it, keep the background colour.
    EXPECT_EQ(image.pixelColor(lineStart - QPoint(1, 0)), QColor(236, 233, 216));
    EXPECT_EQ(image.pixelColor(item.topLeft() + QPoint(6, 4)), QColor(236, 233, 216));
    // The line ends 6 pixels before the item's right edge; the next column is background again.
    EXPECT_EQ(image.pixelColor(item.topRight() + QPoint(-6, 5)), GdiPainter::shadowColor());
    EXPECT_EQ(image.pixelColor(item.topRight() + QPoint(-5, 5)), QColor(236, 233, 216));
}

TEST(IconMenu, BlackBackgroundStandsForThePaletteWindowColour) {
    Menu menu;
    QPalette palette = menu.menu.palette();
    palette.setColor(QPalette::Window, QColor(10, 200, 10));
    menu.menu.setPalette(palette);
    // Black stands for the palette's Window colour, so the item shows the palette green.
    menu.menu.setBackgroundColor(Qt::black);
    const QImage image = menu.image();
    EXPECT_EQ(image.pixelColor(menu.menu.actionGeometry(menu.cut).topLeft()), QColor(10, 200, 10));
}

} // namespace orendel
