// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemePalette.h"

#include <array>

namespace orendel {

namespace {

// One colour as three 0-255 channels, turned into a QColor only when a row is read.
struct Rgb {
    int r, g, b;
    QColor color() const { return QColor(r, g, b); }
};

// One theme's seven stored colours, in the same order as the first seven fields of ThemeColors;
// colors() copies them by position.
struct Row {
    Rgb highlight, face, faceLight, shadow, frame, pressedText, disabledText;
};

// Indexed by ThemeId, one row per theme; the last two rows hold the same colours.
constexpr std::array<Row, ThemePalette::Count> Rows = {{
    {{193, 204, 217},
     {131, 153, 177},
     {131, 153, 177},
     {79, 101, 125},
     {0, 0, 0},
     {0, 0, 0},
     {79, 101, 125}},
    {{206, 220, 227},
     {157, 185, 200},
     {157, 185, 200},
     {85, 128, 151},
     {0, 0, 0},
     {0, 0, 0},
     {85, 128, 151}},
    {{208, 227, 211},
     {162, 200, 169},
     {162, 200, 169},
     {89, 151, 100},
     {0, 0, 0},
     {0, 0, 0},
     {89, 151, 100}},
    {{231, 216, 220},
     {207, 175, 183},
     {207, 175, 183},
     {159, 96, 112},
     {0, 0, 0},
     {0, 0, 0},
     {159, 96, 112}},
    {{245, 234, 207},
     {236, 213, 157},
     {236, 213, 157},
     {215, 165, 47},
     {0, 0, 0},
     {0, 0, 0},
     {215, 165, 47}},
    {{255, 255, 255},
     {224, 223, 227},
     {224, 223, 227},
     {157, 157, 161},
     {70, 70, 70},
     {0, 0, 0},
     {172, 168, 153}},
    {{255, 255, 255},
     {236, 233, 216},
     {241, 239, 226},
     {172, 168, 153},
     {113, 111, 100},
     {0, 0, 0},
     {0, 0, 0}},
    {{255, 255, 255},
     {236, 233, 216},
     {241, 239, 226},
     {172, 168, 153},
     {113, 111, 100},
     {0, 0, 0},
     {0, 0, 0}},
}};

// Example: a = 131, b = 79 gives 131 + (-52 >> 1) = 131 - 26 = 105; the mask keeps the result
// within one byte.
int channelMidpoint(int a, int b) {
    return (a + ((b - a) >> 1)) & 0xFF;
}

} // namespace

QColor ThemePalette::midpoint(const QColor& a, const QColor& b) {
    return QColor(channelMidpoint(a.red(), b.red()), channelMidpoint(a.green(), b.green()),
                  channelMidpoint(a.blue(), b.blue()));
}

ThemeColors ThemePalette::colors(int themeId) {
    // An id outside 0 to Count - 1, such as -1 or 8, reads the Silver row, so the index is always
    // in range.
    const Row& row = Rows[static_cast<size_t>(isValid(themeId) ? themeId : Silver)];
    // The two derived shades start empty and are filled below from this row's colours.
    ThemeColors colors{row.highlight.color(),
                       row.face.color(),
                       row.faceLight.color(),
                       row.shadow.color(),
                       row.frame.color(),
                       row.pressedText.color(),
                       row.disabledText.color(),
                       {},
                       {}};
    // For Silver, face (224, 223, 227) and shadow (157, 157, 161) give (190, 190, 194).
    colors.faceShade = midpoint(colors.face, colors.shadow);
    // Computed from the stored shadow and frame, not from faceShade, so the two shades do not
    // depend on each other.
    colors.edgeShade = midpoint(colors.shadow, colors.frame);
    return colors;
}

} // namespace orendel
