#pragma once
// The multipliers a facility hands to its miners (a foreman's boost, for one).
#include <vector>

#include "game/common/FieldTable.h"

namespace deepvein {

/// Four multipliers, each 1 unless a boost raises it.
class LocalMinerModifier {
public:
    /// Scales the miners' move speed.
    float WalkingSpeedMultiplier = 1;
    /// Scales the miners' work rate (digging, loading, unloading).
    float MiningSpeedMultiplier = 1;
    /// Scales how much a miner carries.
    float LoadCapacityMultiplier = 1;
    /// Carried along; no rule reads it.
    float CostReductionMultiplier = 1;

    /// The field-by-field products of the modifiers; an empty list gives all 1.
    static LocalMinerModifier Combine(const std::vector<LocalMinerModifier>& inModifiers);

    bool operator==(const LocalMinerModifier&) const = default;

    static constexpr auto Fields() {
        return FieldTable(Field("WalkingSpeedMultiplier", &LocalMinerModifier::WalkingSpeedMultiplier),
                          Field("MiningSpeedMultiplier", &LocalMinerModifier::MiningSpeedMultiplier),
                          Field("LoadCapacityMultiplier", &LocalMinerModifier::LoadCapacityMultiplier),
                          Field("CostReductionMultiplier", &LocalMinerModifier::CostReductionMultiplier));
    }
};

}  // namespace deepvein
