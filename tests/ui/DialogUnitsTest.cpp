// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogUnits.h"

#include <gtest/gtest.h>

namespace orendel {

TEST(DialogUnits, ScaleEachAxisAndRoundHalvesAwayFromZero) {
    // Each case converts in dialog units to pixels across and down. Tahoma 9 scales by 1.5 across
    // and 1.75 down, so 88 gives 132 and 154. The System font doubles both axes, so 187 gives 374.
    // Negative halves round away from zero: -1 × 1.5 = -1.5 gives -2.
    const struct {
        DialogUnits units;
        const char* font;
        int in;
        int across;
        int down;
    } cases[] = {
        {DialogUnits::tahoma9(), "Tahoma 9", 0, 0, 0},
        // 1.5 and 1.75 pixels.
        {DialogUnits::tahoma9(), "Tahoma 9", 1, 2, 2},
        // 3 and 3.5 pixels.
        {DialogUnits::tahoma9(), "Tahoma 9", 2, 3, 4},
        // 4.5 and 5.25 pixels.
        {DialogUnits::tahoma9(), "Tahoma 9", 3, 5, 5},
        {DialogUnits::tahoma9(), "Tahoma 9", 88, 132, 154},
        {DialogUnits::tahoma9(), "Tahoma 9", -1, -2, -2},
        {DialogUnits::tahoma9(), "Tahoma 9", -3, -5, -5},
        {DialogUnits::systemFont(), "System", 187, 374, 374},
        {DialogUnits::systemFont(), "System", -7, -14, -14},
    };
    // Both axes are checked for every case. On failure, the font and the input are printed.
    for (const auto& c : cases) {
        EXPECT_EQ(c.units.toPixelsX(c.in), c.across) << c.font << " " << c.in;
        EXPECT_EQ(c.units.toPixelsY(c.in), c.down) << c.font << " " << c.in;
    }
}

TEST(DialogUnits, RectanglesConvertEachFieldOnItsOwn) {
    // Converting the corners instead would make this rectangle 153 pixels high.
    EXPECT_EQ(DialogUnits::tahoma9().toPixels(QRect(216, 15, 143, 87)), QRect(324, 26, 215, 152));
    // A size scales like a rectangle's width and height: 143 × 1.5 = 214.5 rounds to 215, and 87 ×
    // 1.75 = 152.25 rounds to 152.
    EXPECT_EQ(DialogUnits::tahoma9().toPixels(QSize(143, 87)), QSize(215, 152));
    // The System font doubles both fields: 187 gives 374 and 94 gives 188.
    EXPECT_EQ(DialogUnits::systemFont().toPixels(QSize(187, 94)), QSize(374, 188));
}

} // namespace orendel
