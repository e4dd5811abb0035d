// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestImages.h"

#include <algorithm>

namespace orendel {

// Rows run top to bottom, both edges of `area` included, and colours are compared exactly. With
// legend {{'#', black}, {'.', white}}, a black pixel followed by a white one gives the row "#.".
// When two entries share a colour, the first one wins.
std::vector<std::string> imageRows(const QImage& image, const QRect& area,
                                   const PixelLegend& legend) {
    std::vector<std::string> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::string row;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const auto entry = std::find_if(legend.begin(), legend.end(),
                                            [&pixel](const auto& e) { return e.second == pixel; });
            row += entry == legend.end() ? '?' : entry->first;
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> imageRows(const QImage& image, const PixelLegend& legend) {
    return imageRows(image, image.rect(), legend);
}

// Stops at the first pixel with the colour; an empty area gives false.
bool containsColor(const QImage& image, const QRect& area, const QColor& color) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

} // namespace orendel
