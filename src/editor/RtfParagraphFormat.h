// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qnamespace.h>

namespace orendel {

// The paragraph formats a diary page keeps: alignment (left, centre, right
// or justified) and whether the paragraph has a bullet.
struct RtfParagraphFormat {
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bullet = false;

    bool operator==(const RtfParagraphFormat&) const = default;
};

} // namespace orendel
