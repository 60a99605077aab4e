#pragma once
// What the mine sells while the player is away: every facility with a foreman works on
// its own, nobody taps and no boost is running. The foremen's trips are replayed by the
// miners' own rules (TripRules) over the scene's own walks (MineLayout), from empty
// piles, so the stages limit each other as they do live: the elevator's trip grows with
// the shafts it must visit, and only loads the warehouse has sold by the end count.
#include <vector>

#include "game/common/BigNumber.h"
#include "game/statics/StaticLimits.h"

namespace deepvein {

/// The offline amount of a mine.
class OfflineEarningsRate {
public:
    /// Seconds paid at most when the systems table holds no "offline_max_seconds".
    static constexpr double DEFAULT_MAX_SECONDS = StaticLimits::DEFAULT_OFFLINE_MAX_SECONDS;

    /// One facility's crew as its level row describes it.
    struct Crew {
        int Workers = 0;
        /// Load one worker carries, and what it digs or moves per second.
        BigNumber Capacity;
        BigNumber Speed;
        /// Walking speed.
        float MoveSpeed = 0;
        /// A facility without a foreman does nothing while nobody taps.
        bool HasForeman = false;
    };

    /// A mine as the foremen run it. Shafts are listed top first, one per step from 1, open ones only.
    struct Mine {
        std::vector<Crew> Shafts;
        Crew Elevator;
        Crew Warehouse;
    };

    /// What the warehouse sells in that many seconds, every miner setting out when its foreman
    /// sends it as the mine opens and every pile starting empty.
    static BigNumber Sold(const Mine& inMine, double inSeconds);
    /// The seconds paid for an absence: the absence, at most the systems value "offline_max_seconds";
    /// a value that is no number of seconds within its range is logged and the default cap holds.
    static double PaidSeconds(double inAbsence);
    /// The player's saved mine with its level rows and foremen; empty without data or rows.
    static Mine SavedMine();
    /// The amount for an absence from the player's saved mine and the static rows.
    static BigNumber ForSavedMine(double inAbsence);
};

}  // namespace deepvein
