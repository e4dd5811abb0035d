// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ThemePalette.h"

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Drops alpha so EXPECT_EQ compares only the red, green and blue channels and prints each channel
// on failure.
std::tuple<int, int, int> rgb(const QColor& color) {
    return {color.red(), color.green(), color.blue()};
}

} // namespace

// Theme 0 is checked next to the two named themes. Each case gives the exact derived shades.
TEST(ThemePalette, DerivedShadesOfTheNamedThemes) {
    struct Case {
        int themeId;
        std::tuple<int, int, int> faceShade;
        std::tuple<int, int, int> edgeShade;
    };
    const Case cases[] = {
        {ThemePalette::Silver, {190, 190, 194}, {113, 113, 115}},
        {ThemePalette::Green, {204, 200, 184}, {142, 139, 126}},
        {0, {105, 127, 151}, {39, 50, 62}},
    };
    for (const Case& c : cases) {
        const ThemeColors colors = ThemePalette::colors(c.themeId);
        EXPECT_EQ(rgb(colors.faceShade), c.faceShade) << c.themeId;
        EXPECT_EQ(rgb(colors.edgeShade), c.edgeShade) << c.themeId;
    }
}

// Spot-checks single entries of themes 5, 7 and 4 against fixed RGB values.
TEST(ThemePalette, RowsMatchTheTable) {
    const ThemeColors silver = ThemePalette::colors(5);
    EXPECT_EQ(rgb(silver.face), std::make_tuple(224, 223, 227));
    EXPECT_EQ(rgb(silver.frame), std::make_tuple(70, 70, 70));
    EXPECT_EQ(rgb(silver.disabledText), std::make_tuple(172, 168, 153));
    const ThemeColors green = ThemePalette::colors(7);
    EXPECT_EQ(rgb(green.faceLight), std::make_tuple(241, 239, 226));
    EXPECT_EQ(rgb(green.disabledText), std::make_tuple(0, 0, 0));
    EXPECT_EQ(rgb(ThemePalette::colors(4).shadow), std::make_tuple(215, 165, 47));
}

// The pointer-to-member loop covers nine ThemeColors fields. A field added later is checked only
// if it is added to this list.
TEST(ThemePalette, ThemesSixAndSevenShareEveryColour) {
    const ThemeColors six = ThemePalette::colors(6);
    const ThemeColors seven = ThemePalette::colors(7);
    for (auto member :
         {&ThemeColors::highlight, &ThemeColors::face, &ThemeColors::faceLight,
          &ThemeColors::shadow, &ThemeColors::frame, &ThemeColors::pressedText,
          &ThemeColors::disabledText, &ThemeColors::faceShade, &ThemeColors::edgeShade})
        EXPECT_EQ(six.*member, seven.*member);
}

// Both argument orders must give 150. From 201, adding -51 gives 150; from 100, adding (201 - 100)
// >> 1 = 50 also gives 150. Rounding toward zero would make the first one 151.
TEST(ThemePalette, MidpointRoundsTowardMinusInfinity) {
    // (100 - 201) >> 1 is -51, not -50.
    EXPECT_EQ(ThemePalette::midpoint(QColor(201, 0, 0), QColor(100, 0, 0)).red(), 150);
    EXPECT_EQ(ThemePalette::midpoint(QColor(100, 0, 0), QColor(201, 0, 0)).red(), 150);
}

// Ids -1, 8 and 1000 must all give theme 5's face; only the face colour is compared.
TEST(ThemePalette, ThemeOutsideTheTableSelectsSilver) {
    for (int themeId : {-1, 8, 1000})
        EXPECT_EQ(ThemePalette::colors(themeId).face, ThemePalette::colors(5).face) << themeId;
}

} // namespace orendel
