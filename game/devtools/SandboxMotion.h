#pragma once
// The moving and sounding part of the sandbox scene: a miner on a ledge of its
// own walks to a vein, swings, and at the swing's hit moment ore pieces burst
// from the rock, bounce and settle; back at its spot a coin burst flies along a
// curve to the counter. Music plays from the start and cross-fades to the other
// track when the "Music" button is pressed.
#include "engine/core/Math.h"

namespace deepvein {

/// Adds the moving pieces to the sandbox scene being built.
void BuildSandboxMotion();

/// Where the miner's ledge is, in world units.
inline constexpr float SANDBOX_MOTION_LEDGE_TOP = 154;
/// World point the coins fly to: the counter's coin at the top left of the first view.
inline constexpr dv::Vector3 SANDBOX_MOTION_COUNTER{-300, 584, 0};

}  // namespace deepvein
