#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterUiModule() {}

}  // namespace deepvein
