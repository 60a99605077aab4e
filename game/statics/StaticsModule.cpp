#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterStaticsModule() {}

}  // namespace deepvein
