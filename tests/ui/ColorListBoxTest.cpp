// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ColorListBox.h"

#include "TestImages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Expected pixel colours, compared with exact RGB equality, so a match means the list painted the
// colour itself with no blending.
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor SelectionBar(100, 150, 200);
const QColor FocusFrame(180, 220, 255);

// A list with two items inside a window whose palette is not white.
struct List {
    QWidget window;
    // The window is declared first, so it exists when this initializer runs; as the list's parent,
    // it also deletes the list.
    ColorListBox* list = new ColorListBox(&window);

    List() {
        QPalette palette = window.palette();
        // A green Base means a white pixel can only come from the list's own painting, not from a
        // Base colour inherited from the window.
        palette.setColor(QPalette::Base, QColor(0, 128, 0));
        window.setPalette(palette);
        window.resize(200, 160);
        list->setGeometry(10, 10, 150, 120);
        list->addItem(QStringLiteral("12/06/2026"));
        list->addItem(QStringLiteral("01/05/2027"));
    }
    // The view lays out its items when events are processed.
    QImage image() {
        window.show();
        QApplication::processEvents();
        return list->viewport()->grab().toImage();
    }
    // visualItemRect is in viewport coordinates, the same space as the viewport grab that image()
    // returns, so rectangles index the image directly.
    QRect itemRect(int row) const { return list->visualItemRect(list->item(row)); }
};

} // namespace

TEST(ColorListBox, ItemsAreAsTallAsTheirTextPlusThree) {
    List list;
    // Each item is the font height plus 3 pixels.
    EXPECT_EQ(list.itemRect(0).height(), QFontMetrics(list.list->font()).height() + 3);
    // QRect::bottom is top + height - 1, so this means the second item follows the first with no
    // gap.
    EXPECT_EQ(list.itemRect(1).top(), list.itemRect(0).bottom() + 1);
}

TEST(ColorListBox, SelectedItemIsABlueBarWithWhiteText) {
    List list;
    list.list->item(1)->setSelected(true);
    const QImage image = list.image();
    const QRect selected = list.itemRect(1);
    EXPECT_EQ(image.pixelColor(selected.topLeft()), SelectionBar);
    EXPECT_EQ(image.pixelColor(selected.right() - 1, selected.center().y()), SelectionBar);
    EXPECT_TRUE(containsColor(image, selected, White));
    EXPECT_FALSE(containsColor(image, selected, Black));
    // Texts start 4 pixels in.
    EXPECT_FALSE(containsColor(image, selected.adjusted(0, 0, 4 - selected.width(), 0), White));

    const QRect other = list.itemRect(0);
    // The unselected first item has a white background and black text; it is sampled one pixel
    // inside its corner.
    EXPECT_EQ(image.pixelColor(other.topLeft() + QPoint(1, 1)), White);
    EXPECT_TRUE(containsColor(image, other, Black));
    EXPECT_FALSE(containsColor(image, other.adjusted(0, 0, 4 - other.width(), 0), Black));
}

TEST(ColorListBox, CurrentItemOfAFocusedListIsFramed) {
    List list;
    list.window.show();
    // The list can only take focus in an active window; the ASSERT stops the test if focus did not
    // arrive, because the frame depends on it.
    QApplication::setActiveWindow(&list.window);
    list.list->setFocus();
    list.list->setCurrentRow(0);
    ASSERT_TRUE(list.list->hasFocus());
    const QImage image = list.image();
    const QRect current = list.itemRect(0);
    // The frame is one pixel wide on the item's border. The pixel just inside shows the selection
    // bar, because setCurrentRow also selects row 0 here.
    EXPECT_EQ(image.pixelColor(current.topLeft()), FocusFrame);
    EXPECT_EQ(image.pixelColor(current.bottomRight()), FocusFrame);
    EXPECT_EQ(image.pixelColor(current.topLeft() + QPoint(1, 1)), SelectionBar);
    // The second item is neither current nor selected, so its corner shows no frame.
    EXPECT_EQ(image.pixelColor(list.itemRect(1).topLeft()), White);
}

TEST(ColorListBox, AreaBelowTheItemsIsWhite) {
    List list;
    const QImage image = list.image();
    // The first row below the last item, and the far corner of the viewport, are white even though
    // the palette's Base is green.
    const int below = list.itemRect(1).bottom() + 1;
    EXPECT_EQ(image.pixelColor(0, below), White);
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), White);
}

} // namespace orendel
