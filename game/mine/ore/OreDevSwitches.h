#pragma once
// Switches the developer overlay flips to stress the ore piles.
#include "engine/core/Engine.h"

namespace deepvein {

/// Developer switches read by the piles and the warehouse worker.
struct OreDevSwitches {
    /// The next sway collapses the whole pile instead (and turns the switch off); the warehouse
    /// worker's pile then holds 800 items.
    bool IsCollapse = false;
    /// The elevator's pile shows nothing and its deposit text reads "0".
    bool IsZeroElevatorPile = false;

    /// The running engine's switches; a new engine starts with them off.
    static OreDevSwitches& Current() { return dv::Engine::Current().Store<OreDevSwitches>(); }
};

}  // namespace deepvein
