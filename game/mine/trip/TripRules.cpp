/*
 * Turns trip distances and loads into seconds, with a floor of 0.1 s for walks but none for work.
 */
#include "game/mine/trip/TripRules.h"

#include <algorithm>

namespace deepvein::TripRules {

float WalkSeconds(float inDistance, float inSpeed) {
    if (inSpeed <= 0) return 0.1f;
    // A 366-unit walk at speed 100 takes 0.366 s.
    return std::max(0.1f, inDistance / inSpeed * 0.1f);
}

float WorkSeconds(const BigNumber& inLoad, const BigNumber& inRate) {
    return (inLoad / inRate).Value().convert_to<float>();
}

}  // namespace deepvein::TripRules
