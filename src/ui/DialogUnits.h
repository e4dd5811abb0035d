// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace orendel {

// The units of a dialog template. A horizontal unit is a quarter of the
// template font's average character width and a vertical unit an eighth of
// its height; pixels round halves away from zero, as the template's own
// platform did. Controls are placed by converting x, y, width and height
// each on its own, so a rectangle keeps the size its template gives.
class DialogUnits {
public:
    constexpr DialogUnits(int charWidth, int charHeight)
        : m_charWidth(charWidth), m_charHeight(charHeight) {}

    // "Tahoma" 9, the main window's font: 3/2 pixels across, 7/4 down.
    static constexpr DialogUnits tahoma9() { return {6, 14}; }
    // The System font of templates that name no font: 2 pixels each way.
    static constexpr DialogUnits systemFont() { return {8, 16}; }

    constexpr int toPixelsX(int units) const { return scaled(units * m_charWidth, 4); }
    constexpr int toPixelsY(int units) const { return scaled(units * m_charHeight, 8); }
    constexpr QSize toPixels(QSize units) const {
        return {toPixelsX(units.width()), toPixelsY(units.height())};
    }
    constexpr QRect toPixels(const QRect& units) const {
        return {toPixelsX(units.x()), toPixelsY(units.y()), toPixelsX(units.width()),
                toPixelsY(units.height())};
    }

private:
    static constexpr int scaled(int value, int divisor) {
        const int half = divisor / 2;
        return value >= 0 ? (value + half) / divisor : -((half - value) / divisor);
    }

    int m_charWidth;
    int m_charHeight;
};

} // namespace orendel
