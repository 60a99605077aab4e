#pragma once
// The foreman at the elevator's top; the elevator makes it play "Hit" as loads arrive.
#include "game/mine/animation/CharacterAnimation.h"

namespace deepvein {

/// An animated character with nothing of its own.
class ElevatorForeman : public CharacterAnimation {};

}  // namespace deepvein
