#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterServerModule() {}

}  // namespace deepvein
