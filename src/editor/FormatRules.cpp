#include "FormatRules.h"

#include <cmath>

namespace {

constexpr int ListTenPoints = 10;
constexpr int ListTenTwips = 195;

} // namespace

int FormatRules::TwipsForListSize(int points) {
    return points == ListTenPoints ? ListTenTwips : points * TwipsPerPoint;
}

QString FormatRules::ListTextForTwips(int twips) {
    if (twips == ListTenTwips)
        return QString::number(ListTenPoints);
    return QString::number(twips / TwipsPerPoint);
}

int FormatRules::TwipsOfPoints(double points) {
    return static_cast<int>(std::lround(points * TwipsPerPoint));
}

bool FormatRules::EffectAfterClick(bool buttonDown, bool selectionEffect) {
    return buttonDown || !selectionEffect;
}
