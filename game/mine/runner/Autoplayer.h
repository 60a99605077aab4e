#pragma once
// Plays the mine as a sensible player would, for balance runs: opens reward boxes,
// starts every ready boost, buys the next shaft or a foreman as soon as it can,
// and meanwhile the cheapest upgrade it can afford, as long as that upgrade costs
// little next to what it saves for; it taps every facility whose crew stands idle.
// It notes when the milestones of a new player's game are reached.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/common/BigNumber.h"

namespace deepvein {

/// The autoplayer; lives across scenes on its own object.
class Autoplayer : public dv::Component {
public:
    /// Game seconds between two looks at the mine.
    static constexpr double THINK_INTERVAL = 0.25;
    /// While saving for a shaft or a foreman, an upgrade is bought only at most 1/this of its price.
    static constexpr int UPGRADE_SHARE_WHILE_SAVING = 5;
    /// Purchases made in one look at most, so one look stays short.
    static constexpr int MAX_PURCHASES_PER_THINK = 8;

    /// Puts the autoplayer on a persistent object of the current engine (once) and adds its report section.
    static void Install();

    /// Game time of each milestone, null while it is not reached, in the order they are expected.
    nlohmann::ordered_json Milestones() const;
    /// All gold the player has received (the sum of the rises of the player's gold).
    const BigNumber& Earned() const { return _earned; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Milestone {
        std::string Name;
        std::optional<double> Time;
    };
    void Think();
    void Purchase();
    void WatchMilestones();
    void Reach(std::size_t inIndex);

    std::vector<Milestone> _milestones;
    double _nextThink = 0;
    BigNumber _lastGold{-1};
    BigNumber _earned;
    int _upgrades = 0;
    int _hires = 0;
    int _shafts = 0;
    int _activations = 0;
    int _rewards = 0;
};

}  // namespace deepvein
