#include "ui/ResourceIcon.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every icon number the windows, menus and the tray ask for.
const std::vector<int> UsedIds = {128, 133, 134, 136, 138, 143, 144, 145, 151, 152,
                                  153, 154, 155, 172, 173, 175, 178, 179, 180, 184,
                                  186, 187, 198, 201, 203, 207, 213, 218};

QImage argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage image16(int resourceId) {
    return argb(ResourceIconPixmap(resourceId, 16).toImage());
}

bool hasTransparentPixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                return true;
    return false;
}

} // namespace

TEST(ResourceIcon, EveryUsedIdHasA16PixelDrawing) {
    for (int id : UsedIds) {
        const QIcon icon = ResourceIcon(id);
        ASSERT_FALSE(icon.isNull()) << id;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << id;
        const QPixmap pixmap = ResourceIconPixmap(id, 16);
        EXPECT_FALSE(pixmap.isNull()) << id;
        EXPECT_EQ(pixmap.size(), QSize(16, 16)) << id;
    }
}

TEST(ResourceIcon, EveryUsedIdHasItsOwnDrawing) {
    for (size_t i = 0; i < UsedIds.size(); ++i)
        for (size_t j = i + 1; j < UsedIds.size(); ++j)
            EXPECT_NE(image16(UsedIds[i]), image16(UsedIds[j])) << UsedIds[i] << " " << UsedIds[j];
}

TEST(ResourceIcon, DrawingsKeepATransparentBackground) {
    for (int id : UsedIds) {
        const QImage image = image16(id);
        EXPECT_TRUE(image.hasAlphaChannel()) << id;
        EXPECT_TRUE(hasTransparentPixel(image)) << id;
    }
}

TEST(ResourceIcon, ApplicationIconHasItsOwn32PixelDrawing) {
    EXPECT_TRUE(ResourceIcon(128).availableSizes().contains(QSize(32, 32)));
    const QImage large = argb(ResourceIconPixmap(128, 32).toImage());
    const QImage drawn = argb(QImage(QStringLiteral(":/icons/app-32.png")));
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(large, drawn);
}

TEST(ResourceIcon, SmallDrawingIsStretchedToTheAskedSize) {
    const QPixmap pixmap = ResourceIconPixmap(133, 32);
    EXPECT_EQ(pixmap.size(), QSize(32, 32));
}

TEST(ResourceIcon, UnknownIdGivesNullIcon) {
    for (int id : {0, -1, 129, 132, 182, 200, 1000}) {
        EXPECT_TRUE(ResourceIcon(id).isNull()) << id;
        EXPECT_TRUE(ResourceIconPixmap(id, 16).isNull()) << id;
    }
}
