#include "game/records/LocalUserFacilityForeman.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace deepvein {
namespace {

// The running engine's installed clock, so a new engine starts on its own UTC clock; null without one.
std::function<double()>* ClockSource() {
    struct Installed {
        std::function<double()> Now;
    };
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    return engine ? &engine->Store<Installed>().Now : nullptr;
}

// A stamp that is a wall-clock time; anything smaller counts as long ago.
bool IsStamp(double inStamp) {
    return inStamp >= LocalUserFacilityForeman::MIN_WALL_CLOCK_STAMP;
}

}  // namespace

double LocalUserFacilityForeman::Now() {
    if (const auto* source = ClockSource(); source && *source) return (*source)();
    // The engine's UTC clock: simulated in headless runs and tests, set by --now.
    return std::chrono::duration<double>(dv::Time::UtcNow().time_since_epoch()).count();
}

std::function<double()> LocalUserFacilityForeman::SetClockSource(std::function<double()> inSource) {
    auto* source = ClockSource();
    return source ? std::exchange(*source, std::move(inSource)) : nullptr;
}

LocalUserFacilityForeman::LocalUserFacilityForeman(int inMapId, ::deepvein::FacilityType inFacilityType,
                                                   int inFacilityStep, EForemanRank inRank,
                                                   EForemanBoostType inBoostType, int inLevel)
    : MapId(inMapId),
      FacilityType(inFacilityType),
      FacilityStep(inFacilityStep),
      Rank(inRank),
      BoostType(inBoostType),
      Level(inLevel) {}

std::string LocalUserFacilityForeman::GetKey() const {
    return fmt::format("{0}_{1}_{2}", MapId, static_cast<int>(FacilityType), FacilityStep);
}

float LocalUserFacilityForeman::EffectDuration() const {
    return ForemanConstants::EffectDuration().at(Rank);
}
float LocalUserFacilityForeman::Cooldown() const {
    return ForemanConstants::Cooldown().at(Rank);
}
float LocalUserFacilityForeman::BoostMultiplier() const {
    return ForemanConstants::BoostMultiplier().at({Rank, BoostType});
}

bool LocalUserFacilityForeman::BoostBegun() const {
    return IsStamp(LastActivationTime) &&
           (!IsStamp(LastDeactivationTime) || LastActivationTime > LastDeactivationTime);
}

double LocalUserFacilityForeman::CooldownStart() const {
    if (BoostBegun()) return LastActivationTime + EffectDuration();
    return LastDeactivationTime;
}

double LocalUserFacilityForeman::SteadyNow() const {
    return std::max(Now(), _lastSeen);
}

bool LocalUserFacilityForeman::IsActive() const {
    // A clock set back before the start leaves at most the whole duration.
    return BoostBegun() && std::max(0.0, SteadyNow() - LastActivationTime) < EffectDuration();
}

bool LocalUserFacilityForeman::CanActivate() const {
    return !IsActive() && GetRemainingCooldown() <= 0;
}

void LocalUserFacilityForeman::Activate() {
    if (!CanActivate()) return;
    LastActivationTime = Now();
    _lastSeen = std::max(_lastSeen, LastActivationTime);
}

void LocalUserFacilityForeman::Update() {
    const double now = Now();
    // The clock went back since it was last seen: the stamps go back as far, so the boost and
    // the cooldown keep the time they had left.
    if (IsStamp(_lastSeen) && now < _lastSeen) {
        const double back = _lastSeen - now;
        if (IsStamp(LastActivationTime)) LastActivationTime -= back;
        if (IsStamp(LastDeactivationTime)) LastDeactivationTime -= back;
    }
    _lastSeen = now;
    // A stamp ahead of the clock (the device clock was set back) moves to now, so the
    // boost or cooldown it starts cannot last longer than its rank allows.
    if (LastActivationTime > now && IsStamp(LastActivationTime)) LastActivationTime = now;
    if (LastDeactivationTime > now && IsStamp(LastDeactivationTime)) LastDeactivationTime = now;
    if (BoostBegun() && !IsActive()) LastDeactivationTime = LastActivationTime + EffectDuration();
}

void LocalUserFacilityForeman::Deactivate() {
    if (!IsActive()) return;
    LastDeactivationTime = std::max(SteadyNow(), LastActivationTime);
}

bool LocalUserFacilityForeman::IsOnCooldown() const {
    return !IsActive() && GetRemainingCooldown() > 0;
}

float LocalUserFacilityForeman::GetRemainingCooldown() const {
    if (IsActive()) return 0;
    const double start = CooldownStart();
    if (!IsStamp(start)) return 0;  // never cooled down on the wall clock: ready
    const double elapsed = std::max(0.0, SteadyNow() - start);
    return static_cast<float>(std::clamp(Cooldown() - elapsed, 0.0, static_cast<double>(Cooldown())));
}

float LocalUserFacilityForeman::GetRemainingDuration() const {
    if (!IsActive()) return 0;
    const double elapsed = std::max(0.0, SteadyNow() - LastActivationTime);
    return static_cast<float>(
        std::clamp(EffectDuration() - elapsed, 0.0, static_cast<double>(EffectDuration())));
}

void LocalUserFacilityForeman::Validate() const {
    // An unknown rank or boost would load and then fail at the first activation check.
    const int rank = static_cast<int>(Rank);
    if (rank < static_cast<int>(EForemanRank::Junior) || rank > static_cast<int>(EForemanRank::Executive))
        throw std::out_of_range("Rank " + std::to_string(rank) + " is not a foreman rank");
    const int boost = static_cast<int>(BoostType);
    if (boost < static_cast<int>(EForemanBoostType::WalkingSpeedBoost) ||
        boost > static_cast<int>(EForemanBoostType::CostReduction))
        throw std::out_of_range("BoostType " + std::to_string(boost) + " is not a boost");
}

LocalMinerModifier LocalUserFacilityForeman::GetMinerModifier() const {
    LocalMinerModifier modifier;
    if (!IsActive()) return modifier;
    switch (BoostType) {
        case EForemanBoostType::WalkingSpeedBoost:
            modifier.WalkingSpeedMultiplier = BoostMultiplier();
            break;
        case EForemanBoostType::MiningSpeedBoost:
            modifier.MiningSpeedMultiplier = BoostMultiplier();
            break;
        case EForemanBoostType::LoadExpansion:
            modifier.LoadCapacityMultiplier = BoostMultiplier();
            break;
        default:
            break;  // loading, movement and cost boosts change no multiplier
    }
    return modifier;
}

}  // namespace deepvein
