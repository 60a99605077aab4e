#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterMineModule() {}

}  // namespace deepvein
