#pragma once
// The in-game scene and the templates of the mine: the three facility kinds,
// their miners, and the scene that holds the camera, the interface and the
// managers. Laid out for a phone held upright (9:16), the column spaced as MineLayout says.
#include <memory>

#include "engine/anim/Animator.h"

namespace deepvein {

/// Names of the mine's templates.
struct MineTemplates {
    static constexpr const char* SHAFT = "Mine/Shaft";
    static constexpr const char* ELEVATOR = "Mine/Elevator";
    static constexpr const char* WAREHOUSE = "Mine/Warehouse";
    static constexpr const char* SHAFT_MINER = "Mine/ShaftMiner";
    static constexpr const char* ELEVATOR_MINER = "Mine/ElevatorMiner";
    static constexpr const char* WAREHOUSE_MINER = "Mine/WarehouseMiner";
};

/// The scene's name.
inline constexpr const char* IN_GAME_SCENE = "InGameScene";

/// Registers the templates and the scene.
void RegisterMineScene();
/// Builds the scene: camera, rock, interface, managers and effects.
void BuildInGameScene();
/// The mine characters' clips: walk, dig swing with its hit moment (back to "Idle" after it), idle, stay,
/// hit and exchange.
std::shared_ptr<const dv::AnimatorController> MineCharacterController();

}  // namespace deepvein
