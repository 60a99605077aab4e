#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterDataModule() {}

void StartDataModule() {}

}  // namespace deepvein
