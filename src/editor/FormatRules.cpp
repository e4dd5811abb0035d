// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatRules.h"

#include <cmath>

namespace orendel {

namespace {

// Only the size 10 is special: twipsForListSize and listTextForTwips both test these two values,
// so 10 points gives 195 twips and 195 twips reads back as "10".
constexpr int ListTenPoints = 10;
constexpr int ListTenTwips = 195;

} // namespace

int FormatRules::twipsForListSize(int points) {
    // Other sizes scale by 20, so 12 points gives 240 twips.
    return points == ListTenPoints ? ListTenTwips : points * TwipsPerPoint;
}

QString FormatRules::listTextForTwips(int twips) {
    if (twips == ListTenTwips)
        return QString::number(ListTenPoints);
    // Integer division rounds down, so 230 twips (11.5 points) reads "11".
    return QString::number(twips / TwipsPerPoint);
}

int FormatRules::twipsOfPoints(double points) {
    return static_cast<int>(std::lround(points * TwipsPerPoint));
}

bool FormatRules::effectAfterClick(bool buttonDown, bool selectionEffect) {
    // A button that is now up gives the inverse of the selection's effect: with a selection that
    // is not bold (false), the result is true.
    return buttonDown || !selectionEffect;
}

} // namespace orendel
