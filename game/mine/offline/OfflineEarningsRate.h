#pragma once
// What the mine sells while the player is away: every facility with a foreman works
// on its own at its level's rates, nobody taps, and the slowest of the three stages
// (the shafts together, the elevator, the warehouse) limits what reaches the market.
#include <vector>

#include "game/common/BigNumber.h"

namespace deepvein {

/// The offline amount of a mine.
class OfflineEarningsRate {
public:
    /// Seconds paid at most when the systems table holds no "offline_max_seconds".
    static constexpr float DEFAULT_MAX_SECONDS = 7200;
    /// Distance a worker walks one way, in world units: shaft and warehouse, and per shaft the elevator
    /// passes.
    static constexpr float SHAFT_WALK = 300;
    static constexpr float WAREHOUSE_WALK = 300;
    static constexpr float ELEVATOR_WALK_PER_SHAFT = 420;

    /// One facility's workers as their level row describes them.
    struct Flow {
        int Workers = 0;
        /// Load one worker carries, and what it digs or moves per second.
        BigNumber Capacity;
        BigNumber Speed;
        /// Walking speed, and the one-way distance of a trip.
        float MoveSpeed = 0;
        float WalkDistance = 0;
        /// A facility without a foreman does nothing while nobody taps.
        bool HasForeman = false;
    };

    /// Seconds of one trip: the load's whole seconds of work (at least 1) and the walk there and back.
    static double TripSeconds(const Flow& inFlow);
    /// What a facility moves in that many seconds (whole trips and the share of the one under way).
    static BigNumber Amount(const Flow& inFlow, double inSeconds);
    /// What reaches the market: the smallest of the shafts' sum, the elevator and the warehouse.
    static BigNumber MineAmount(const std::vector<Flow>& inShafts, const Flow& inElevator,
                                const Flow& inWarehouse, double inSeconds);
    /// The seconds paid for an absence: the absence, at most the systems value "offline_max_seconds".
    static double PaidSeconds(double inAbsence);
    /// The amount for an absence from the player's saved mine and the static rows.
    static BigNumber ForSavedMine(double inAbsence);
};

}  // namespace deepvein
