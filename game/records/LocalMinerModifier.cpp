/*
 * Merges multiplier sets into one by multiplying field by field, so boosts stack as products:
 * mining speeds of 3 and 5 give 15, not 8.
 */
#include "game/records/LocalMinerModifier.h"

namespace deepvein {

LocalMinerModifier LocalMinerModifier::Combine(const std::vector<LocalMinerModifier>& inModifiers) {
    // Starts at 1 throughout, which leaves products unchanged.
    LocalMinerModifier result;
    for (const LocalMinerModifier& m : inModifiers) {
        result.WalkingSpeedMultiplier *= m.WalkingSpeedMultiplier;
        result.MiningSpeedMultiplier *= m.MiningSpeedMultiplier;
        result.LoadCapacityMultiplier *= m.LoadCapacityMultiplier;
        result.CostReductionMultiplier *= m.CostReductionMultiplier;
    }
    return result;
}

}  // namespace deepvein
