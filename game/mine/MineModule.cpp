#include "game/mine/foreman/ForemanTemplates.h"
#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterMineModule() {
    ForemanTemplates::Register();
}

}  // namespace deepvein
