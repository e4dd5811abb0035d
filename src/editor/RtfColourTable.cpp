// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfColourTable.h"

#include <algorithm>

namespace orendel {

namespace {

int component(int value) {
    // Out-of-range components are clamped: 300 becomes 255 and -5 becomes 0.
    return std::clamp(value, 0, 255);
}

} // namespace

void RtfColourTable::setRed(int value) {
    m_red = component(value);
    m_hasComponent = true;
}

void RtfColourTable::setGreen(int value) {
    m_green = component(value);
    m_hasComponent = true;
}

void RtfColourTable::setBlue(int value) {
    m_blue = component(value);
    m_hasComponent = true;
}

void RtfColourTable::endEntry() {
    // An entry without components is still appended, as empty, so list indices stay equal to the
    // \cfN numbers.
    m_colours.append(m_hasComponent ? std::optional<QRgb>(qRgb(m_red, m_green, m_blue))
                                    : std::nullopt);
    // The next entry starts from zero, so an entry with only \red255 gives pure red.
    m_red = m_green = m_blue = 0;
    m_hasComponent = false;
}

std::optional<QRgb> RtfColourTable::colour(int index) const {
    // Negative or unknown numbers give the automatic colour rather than failing.
    if (index < 0 || index >= m_colours.size())
        return std::nullopt;
    return m_colours[index];
}

} // namespace orendel
