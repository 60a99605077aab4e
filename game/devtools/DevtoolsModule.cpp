#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterDevtoolsModule() {}

}  // namespace deepvein
