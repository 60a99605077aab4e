#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterCommonModule() {}

}  // namespace deepvein
