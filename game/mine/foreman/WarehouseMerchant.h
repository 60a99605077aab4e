#pragma once
// The merchant at the market; the warehouse makes it play "Exchange" while ore is sold.
#include "game/mine/animation/CharacterAnimation.h"

namespace deepvein {

/// An animated character with nothing of its own.
class WarehouseMerchant : public CharacterAnimation {};

}  // namespace deepvein
