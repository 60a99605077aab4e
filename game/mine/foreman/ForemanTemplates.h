#pragma once
// The foreman panel and the foreman characters, as the facility templates use
// them: "Mine/ForemanPanel", "Mine/ShaftForeman", "Mine/ElevatorForeman",
// "Mine/WarehouseForeman" and "Mine/WarehouseMerchant".
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/mine/foreman/ForemanArt.h"

namespace deepvein::ForemanTemplates {

/// The panel's size in canvas units.
inline constexpr float PANEL_WIDTH = 360;
inline constexpr float PANEL_HEIGHT = 220;

/// Registers the panel and the four characters.
void Register();

/// The panel with both of its faces, hire and foreman, wired to its ForemanUI.
dv::SceneObject* BuildForemanPanel(dv::SceneObject* inParent);
/// A foreman or the merchant: sprite, animator and its character component; pivot at the feet.
dv::SceneObject* BuildCharacter(dv::SceneObject* inParent, EForemanFigure inFigure);
/// The characters' controller: the six states, "Hit" a nod that returns to "Idle", "Exchange" a looping
/// haggle.
std::shared_ptr<const dv::AnimatorController> CharacterController();

}  // namespace deepvein::ForemanTemplates
