#pragma once
// Where the mine's buildings stand and where their workers walk, in world units. The
// scene templates place the buildings and the ends of the walks from here, and the
// time-away reckoning measures the same walks, so both walk equally far.
#include "engine/core/Math.h"

namespace deepvein::MineLayout {

/// Centre of the shaft rooms and the floor of shaft 1: where the shafts' parent stands.
inline constexpr float SHAFT_X = 40;
inline constexpr float SHAFT_TOP_Y = -30;
/// The grass line, where the elevator's head frame and the warehouse stand.
inline constexpr float GROUND_Y = 230;
/// The elevator's slot, and the warehouse's place on the surface.
inline constexpr float ELEVATOR_X = -335;
inline constexpr float WAREHOUSE_X = 60;
/// How far each shaft lies below the one above it.
inline constexpr float SHAFT_SPACING = 205;

/// A shaft miner's walk, in the shaft's space: from the storage by the elevator to the rock face.
inline constexpr dv::Vector3 SHAFT_START{-170, 10, 0};
inline constexpr dv::Vector3 SHAFT_END{196, 10, 0};
/// The elevator operator's stop at the top, in the elevator's space; it unloads there.
inline constexpr dv::Vector3 ELEVATOR_START{0, 0, 0};
/// A warehouse worker's walk, in the warehouse's space: from the market to the elevator's storage.
inline constexpr dv::Vector3 WAREHOUSE_START{60, 0, 0};
inline constexpr dv::Vector3 WAREHOUSE_END{-190, 0, 0};
/// Miners of one facility stand in a diagonal row, this far apart on each axis.
inline constexpr float MINER_STAGGER = 5;

/// The elevator operator's stop at a shaft (step 1 is the top one), in the elevator's space.
constexpr dv::Vector3 ElevatorStop(int inStep) {
    const float shaftFloor = SHAFT_TOP_Y - SHAFT_SPACING * static_cast<float>(inStep - 1);
    return {ELEVATOR_START.X, shaftFloor + SHAFT_END.Y - GROUND_Y, 0};
}

}  // namespace deepvein::MineLayout
