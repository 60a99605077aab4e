#pragma once
// The foreman at the warehouse door; the warehouse makes it play "Hit" as workers unload.
#include "game/mine/animation/CharacterAnimation.h"

namespace deepvein {

/// An animated character with nothing of its own.
class WarehouseForeman : public CharacterAnimation {};

}  // namespace deepvein
