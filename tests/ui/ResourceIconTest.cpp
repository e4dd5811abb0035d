// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ResourceIcon.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace orendel {

namespace {

// Every icon the windows, menus and the tray ask for.
std::vector<Icon> allIcons() {
    // Casts each integer from 0 up to IconCount to Icon, so the tests cover every enumerator below
    // IconCount without naming them one by one.
    std::vector<Icon> icons;
    for (int i = 0; i < IconCount; ++i)
        icons.push_back(static_cast<Icon>(i));
    return icons;
}
// Built once during static initialisation and shared by every test below.
const std::vector<Icon> Icons = allIcons();

// Brings both sides of each image comparison to one pixel format, so QImage equality compares the
// same kind of pixels.
QImage argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage image16(Icon id) {
    return argb(resourceIconPixmap(id, 16).toImage());
}

// Returns true at the first pixel whose alpha is 0. A drawing where every pixel has some opacity
// returns false, as does an empty image.
bool hasTransparentPixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                return true;
    return false;
}

} // namespace

// Checks both ways of getting an icon: the QIcon must list a 16x16 size, and the pixmap helper
// must return 16x16. The ASSERT stops the test at the first null icon.
TEST(ResourceIcon, EveryUsedIdHasA16PixelDrawing) {
    for (Icon id : Icons) {
        const QIcon icon = resourceIcon(id);
        ASSERT_FALSE(icon.isNull()) << static_cast<int>(id);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << static_cast<int>(id);
        const QPixmap pixmap = resourceIconPixmap(id, 16);
        EXPECT_FALSE(pixmap.isNull()) << static_cast<int>(id);
        EXPECT_EQ(pixmap.size(), QSize(16, 16)) << static_cast<int>(id);
    }
}

// Compares each unordered pair once, because j starts after i. With 10 icons that is 45
// comparisons. The streamed indices name the pair that came out alike.
TEST(ResourceIcon, EveryUsedIdHasItsOwnDrawing) {
    for (size_t i = 0; i < Icons.size(); ++i)
        for (size_t j = i + 1; j < Icons.size(); ++j)
            EXPECT_NE(image16(Icons[i]), image16(Icons[j])) << i << " " << j;
}

// An ARGB image passes hasAlphaChannel even when every pixel is opaque, so at least one fully
// transparent pixel is also required.
TEST(ResourceIcon, DrawingsKeepATransparentBackground) {
    for (Icon id : Icons) {
        const QImage image = image16(id);
        EXPECT_TRUE(image.hasAlphaChannel()) << static_cast<int>(id);
        EXPECT_TRUE(hasTransparentPixel(image)) << static_cast<int>(id);
    }
}

// The 32-pixel pixmap must equal the resource drawing pixel for pixel. The ASSERT guards against a
// missing resource, which would load as a null image.
TEST(ResourceIcon, ApplicationIconHasItsOwn32PixelDrawing) {
    EXPECT_TRUE(resourceIcon(Icon::App).availableSizes().contains(QSize(32, 32)));
    const QImage large = argb(resourceIconPixmap(Icon::App, 32).toImage());
    const QImage drawn = argb(QImage(QStringLiteral(":/icons/app-32.png")));
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(large, drawn);
}

// On a screen of scale 2 every icon shows its own 32-pixel drawing, not its
// 16-pixel one blurred to twice the size.
TEST(ResourceIcon, HighDpiScreensGetTheDoubleSizeDrawing) {
    // Asking for a 16x16 logical size at device pixel ratio 2 must give 32x32 device pixels. The
    // result must differ from the 16-pixel image smoothly scaled to 32.
    for (Icon id : Icons) {
        const QImage shown = argb(resourceIcon(id).pixmap(QSize(16, 16), 2.0).toImage());
        EXPECT_EQ(shown.size(), QSize(32, 32)) << static_cast<int>(id);
        const QImage blurred =
            argb(QPixmap::fromImage(image16(id))
                     .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .toImage());
        EXPECT_NE(shown, blurred) << static_cast<int>(id);
    }
}

// The pixmap of Close comes out at the asked 32x32.
TEST(ResourceIcon, SmallDrawingIsStretchedToTheAskedSize) {
    const QPixmap pixmap = resourceIconPixmap(Icon::Close, 32);
    EXPECT_EQ(pixmap.size(), QSize(32, 32));
}

} // namespace orendel
