#include "game/mine/records/LocalUserFacilityForeman.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace deepvein {
namespace {

// Both foreman times are readings of the game clock, kept as floats.
float Now() {
    return static_cast<float>(dv::Time::GameTime());
}

}  // namespace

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

bool LocalUserFacilityForeman::CanActivate() const {
    return !_isActive && Now() - LastDeactivationTime >= Cooldown();
}

void LocalUserFacilityForeman::Activate() {
    if (!CanActivate()) return;
    _isActive = true;
    LastActivationTime = Now();
}

void LocalUserFacilityForeman::Update() {
    if (!_isActive) return;
    const float now = Now();
    if (now - LastActivationTime >= EffectDuration()) {
        _isActive = false;
        LastDeactivationTime = now;
    }
}

void LocalUserFacilityForeman::Deactivate() {
    if (!_isActive) return;
    _isActive = false;
    LastDeactivationTime = Now();
}

bool LocalUserFacilityForeman::IsOnCooldown() const {
    return !_isActive && Now() - LastDeactivationTime < Cooldown();
}

float LocalUserFacilityForeman::GetRemainingCooldown() const {
    if (_isActive) return 0;
    return std::max(0.f, Cooldown() - (Now() - LastDeactivationTime));
}

float LocalUserFacilityForeman::GetRemainingDuration() const {
    if (!_isActive) return 0;
    return std::max(0.f, EffectDuration() - (Now() - LastActivationTime));
}

LocalMinerModifier LocalUserFacilityForeman::GetMinerModifier() const {
    LocalMinerModifier modifier;
    if (!_isActive) return modifier;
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
