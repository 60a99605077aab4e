#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterSoundModule() {}

}  // namespace deepvein
