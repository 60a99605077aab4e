#pragma once
// Ranks and boosts of foremen and their fixed tables of durations, cooldowns and
// boost factors, built once on first use and never changed.
#include <map>
#include <utility>

namespace deepvein {

/// Rank of a foreman: selects duration, cooldown and boost factor.
enum class EForemanRank : int { Junior = 0, Senior = 1, Executive = 2 };

/// Which multiplier a foreman raises while its boost runs.
enum class EForemanBoostType : int {
    WalkingSpeedBoost = 0,
    LoadingSpeedBoost = 1,
    MovementSpeedBoost = 2,
    MiningSpeedBoost = 3,
    LoadExpansion = 4,
    CostReduction = 5,
};

/// The foreman tables.
class ForemanConstants {
public:
    ForemanConstants() = delete;

    /// Seconds a boost lasts, by rank.
    static const std::map<EForemanRank, float>& EffectDuration();
    /// Seconds from the end of a boost until the next may start, by rank.
    static const std::map<EForemanRank, float>& Cooldown();
    /// Boost factor for every (rank, boost type) pair.
    static const std::map<std::pair<EForemanRank, EForemanBoostType>, float>& BoostMultiplier();
};

}  // namespace deepvein
