#pragma once
// How long a miner's walk and work take. The miners time their trips by these, and the
// time-away reckoning replays the same trips by them.
#include "game/common/BigNumber.h"

namespace deepvein::TripRules {

/// Seconds a walk takes: distance / speed x 0.1, at least 0.1 (also when the speed is 0 or less).
float WalkSeconds(float inDistance, float inSpeed);
/// Whole seconds of work for a load at a rate: whole-number division, so a load below one second's
/// rate takes 0 s. The rate must be above 0.
float WorkSeconds(const BigNumber& inLoad, const BigNumber& inRate);

/// Seconds between two looks of an idle elevator operator or warehouse worker for work.
inline constexpr float CHECK_INTERVAL = 1;
/// Seconds after its facility is built that a foreman sends out the miner with this place in the
/// mine's hiring order (the miner's index plus the shaft's): shaft crews leave in pairs, a second
/// apart; warehouse workers one a second.
constexpr float ShaftSendDelay(int inIndex) {
    return static_cast<float>(inIndex / 2);
}
constexpr float WarehouseSendDelay(int inIndex) {
    return static_cast<float>(inIndex);
}

}  // namespace deepvein::TripRules
