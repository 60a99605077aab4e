#pragma once
// The saved record of a facility's foreman and the foreman's boost cycle:
// ready -> active (Activate) -> cooling down (Update or Deactivate, after the
// effect duration) -> ready again once the cooldown passed. Both times are UTC
// wall-clock stamps, so a boost and a cooldown go on across launches and time
// away counts; what remains is never more than the rank's own duration or cooldown.
#include <functional>
#include <string>

#include "game/common/FieldTable.h"
#include "game/records/FacilityType.h"
#include "game/records/ForemanConstants.h"
#include "game/records/LocalMinerModifier.h"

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
    /// UTC seconds when the current or last boost began; 0 when it never ran.
    double LastActivationTime = 0;
    /// UTC seconds when the last boost ended; 0 for a new foreman, which is ready at once.
    double LastDeactivationTime = 0;

    /// Stamps below this are not wall-clock times (an old save's game-clock readings, or 0): they read as
    /// "long ago".
    static constexpr double MIN_WALL_CLOCK_STAMP = 1e9;
    /// The UTC seconds the foreman times are stamped with and compared to.
    static double Now();
    /// Installs a clock the stamps are read from instead of the engine's UTC clock (the server's, once a
    /// server time has arrived; null goes back to the engine's) and returns the one it replaces. The clock
    /// is the running engine's: a new engine starts without one, and without an engine nothing is kept.
    static std::function<double()> SetClockSource(std::function<double()> inSource);

    /// An empty record, for decoding.
    LocalUserFacilityForeman() = default;
    /// A new, inactive foreman with both times 0.
    LocalUserFacilityForeman(int inMapId, ::deepvein::FacilityType inFacilityType, int inFacilityStep,
                             EForemanRank inRank, EForemanBoostType inBoostType, int inLevel);

    /// The key of the facility it belongs to.
    std::string GetKey() const;
    /// The boost is running: begun after the last end, and its duration not yet over.
    bool IsActive() const;

    /// Boost length, cooldown and factor of this foreman's rank (and boost type).
    float EffectDuration() const;
    float Cooldown() const;
    float BoostMultiplier() const;

    /// Inactive and a full cooldown has passed since the last deactivation.
    bool CanActivate() const;
    /// Starts the boost when CanActivate(); otherwise nothing.
    void Activate();
    /// Stamps the end of a boost whose duration has passed (at the moment it ended), and pulls
    /// stamps that lie ahead of the clock back to now; harmless to call more than once a frame.
    void Update();
    /// Ends a running boost at once.
    void Deactivate();
    /// Inactive and the cooldown still running.
    bool IsOnCooldown() const;
    /// Seconds until the next activation is allowed; 0 while active.
    float GetRemainingCooldown() const;
    /// Seconds of boost left; 0 while inactive.
    float GetRemainingDuration() const;
    /// Throws std::out_of_range when the rank or the boost is not one the foreman tables know.
    void Validate() const;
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
    // A boost was begun after the last end (it may have run out since).
    bool BoostBegun() const;
    // The moment the cooldown counts from: the end of a begun boost, else the last deactivation.
    double CooldownStart() const;
    // The clock the boost reads: never before the last moment Activate or Update saw, so a clock
    // set back stops the boost and the cooldown until Update moves the stamps back with it.
    double SteadyNow() const;
    // The latest clock reading Activate or Update saw this launch; 0 before any. Not saved.
    double _lastSeen = 0;
};

}  // namespace deepvein
