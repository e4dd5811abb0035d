// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orendel {

// The formatting bar's rules that need no window: font sizes between the size
// list and twips (1/20 point), and what a click on an effect button applies.
class FormatRules {
public:
    static constexpr int TwipsPerPoint = 20;

    // The height that choosing `points` in the size list applies. The item 10
    // gives 195 twips (9.75 points), as the page font of older diaries has it.
    static int twipsForListSize(int points);
    // The size list's text for a height: "10" for 195 twips, otherwise the
    // whole points (twips / 20, rounded down).
    static QString listTextForTwips(int twips);
    // A point size in twips, to the nearest twip.
    static int twipsOfPoints(double points);
    // Bold, italic or underline after a click on its toggle button: set when
    // the button is now down, otherwise the selection's effect inverted.
    static bool effectAfterClick(bool buttonDown, bool selectionEffect);
};

} // namespace orendel
