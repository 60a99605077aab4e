#pragma once
// The foreman standing by a shaft; the shaft makes it play "Hit" as its miners work.
#include "game/mine/animation/CharacterAnimation.h"

namespace deepvein {

/// An animated character with nothing of its own.
class ShaftForeman : public CharacterAnimation {};

}  // namespace deepvein
