#pragma once
// Switches the developer overlay flips to stress the ore piles.
namespace deepvein {

/// Developer switches read by the piles and the warehouse worker.
struct OreDevSwitches {
    /// The next sway collapses the whole pile instead (and turns the switch off); the warehouse
    /// worker's pile then holds 800 items.
    static inline bool IsCollapse = false;
    /// The elevator's pile shows nothing and its deposit text reads "0".
    static inline bool IsZeroElevatorPile = false;
};

}  // namespace deepvein
