// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace orendel {

// The colours of one theme row, with the two derived shades.
struct ThemeColors {
    QColor highlight;
    QColor face;
    QColor faceLight;
    QColor shadow;
    QColor frame;
    QColor pressedText;
    QColor disabledText;
    QColor faceShade; // midpoint of face and shadow
    QColor edgeShade; // midpoint of shadow and frame
};

// The constant table of theme colours, one row per ThemeId (0 to 7).
class ThemePalette {
public:
    static constexpr int Silver = 5;
    static constexpr int Green = 7;
    static constexpr int Count = 8;

    static bool isValid(int themeId) { return themeId >= 0 && themeId < Count; }
    // A ThemeId outside the table selects Silver.
    static ThemeColors colors(int themeId);
    // a + ((b - a) >> 1) per channel, the shift rounding toward minus infinity.
    static QColor midpoint(const QColor& a, const QColor& b);
};

} // namespace orendel
