// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <string>
#include <utility>
#include <vector>

namespace orendel {

// A character for each colour a picture under test may hold.
using PixelLegend = std::vector<std::pair<char, QColor>>;

// The pixels of `area` as rows of characters, so that a test can spell out a
// small picture and gtest prints the whole difference: each pixel becomes the
// first character of `legend` with its colour, or '?' when none has it.
std::vector<std::string> imageRows(const QImage& image, const QRect& area,
                                   const PixelLegend& legend);
std::vector<std::string> imageRows(const QImage& image, const PixelLegend& legend);

// Whether any pixel of `area` in `image` has `color`.
bool containsColor(const QImage& image, const QRect& area, const QColor& color);

} // namespace orendel
