#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterLocaleModule() {}

}  // namespace deepvein
