#pragma once
// The states of a miner's trip (the miners give the transitions).
#include <string_view>

namespace deepvein {

/// Where a miner is in its trip.
enum class MinerState : int {
    Idle = 0,        ///< at its start point, ready for a trip
    Moving = 1,      ///< on the way to the pick-up point
    Digging = 2,     ///< a shaft miner at the rock face
    Collecting = 3,  ///< an elevator operator or warehouse worker loading ore
    Returning = 4,   ///< on the way back with the load
    Depositing = 5,  ///< unloading at the start point
};

/// The enumeration name ("Digging"), for logs; unknown numbers give "".
constexpr std::string_view ToString(MinerState inState) {
    switch (inState) {
        case MinerState::Idle:
            return "Idle";
        case MinerState::Moving:
            return "Moving";
        case MinerState::Digging:
            return "Digging";
        case MinerState::Collecting:
            return "Collecting";
        case MinerState::Returning:
            return "Returning";
        case MinerState::Depositing:
            return "Depositing";
    }
    return "";
}

}  // namespace deepvein
