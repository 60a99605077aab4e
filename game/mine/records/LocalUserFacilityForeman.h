#pragma once
// The saved record of a facility's foreman and the foreman's boost cycle on the
// engine's game clock: ready -> active (Activate) -> cooling down (Update or
// Deactivate, after the effect duration) -> ready again once the cooldown passed.
#include <string>

#include "game/common/FieldTable.h"
#include "game/mine/records/FacilityType.h"
#include "game/mine/records/ForemanConstants.h"
#include "game/mine/records/LocalMinerModifier.h"

namespace deepvein {

/// The foreman of one facility; at most one per facility, filed under its key.
class LocalUserFacilityForeman {
public:
    /// Map of the facility.
    int MapId = 0;
    /// Kind of the facility.
    ::deepvein::FacilityType FacilityType = ::deepvein::FacilityType::None;
    /// Step of the facility.
    int FacilityStep = 0;
    /// Selects duration, cooldown and boost factor.
    EForemanRank Rank = EForemanRank::Junior;
    /// Which multiplier the foreman raises.
    EForemanBoostType BoostType = EForemanBoostType::WalkingSpeedBoost;
    /// Foreman level (kept; no rule reads it).
    int Level = 0;
    /// Game-clock seconds when the current or last boost began.
    float LastActivationTime = 0;
    /// Game-clock seconds when the last boost ended; 0 for a new foreman.
    float LastDeactivationTime = 0;

    /// An empty record, for decoding.
    LocalUserFacilityForeman() = default;
    /// A new, inactive foreman with both times 0.
    LocalUserFacilityForeman(int inMapId, ::deepvein::FacilityType inFacilityType, int inFacilityStep,
                             EForemanRank inRank, EForemanBoostType inBoostType, int inLevel);

    /// The key of the facility it belongs to.
    std::string GetKey() const;
    /// The boost is running. Not saved: a loaded foreman is inactive.
    bool IsActive() const { return _isActive; }

    /// Boost length, cooldown and factor of this foreman's rank (and boost type).
    float EffectDuration() const;
    float Cooldown() const;
    float BoostMultiplier() const;

    /// Inactive and a full cooldown has passed since the last deactivation.
    bool CanActivate() const;
    /// Starts the boost when CanActivate(); otherwise nothing.
    void Activate();
    /// Ends the boost once its duration has passed; harmless to call more than once a frame.
    void Update();
    /// Ends a running boost at once.
    void Deactivate();
    /// Inactive and the cooldown still running.
    bool IsOnCooldown() const;
    /// Seconds until the next activation is allowed; 0 while active.
    float GetRemainingCooldown() const;
    /// Seconds of boost left; 0 while inactive.
    float GetRemainingDuration() const;
    /// All 1, except the multiplier of an active walking, mining or load boost.
    LocalMinerModifier GetMinerModifier() const;

    static constexpr auto Fields() {
        using F = LocalUserFacilityForeman;
        // Everything but the two times must be stored.
        return FieldTable(RequiredField("MapId", &F::MapId), RequiredField("FacilityType", &F::FacilityType),
                          RequiredField("FacilityStep", &F::FacilityStep), RequiredField("Rank", &F::Rank),
                          RequiredField("BoostType", &F::BoostType), RequiredField("Level", &F::Level),
                          Field("LastActivationTime", &F::LastActivationTime),
                          Field("LastDeactivationTime", &F::LastDeactivationTime));
    }

private:
    bool _isActive = false;
};

}  // namespace deepvein
