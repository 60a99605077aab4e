#include "game/mine/foreman/ForemanTemplates.h"
#include "game/mine/ore/OreTemplates.h"
#include "game/mine/scene/InGameScene.h"
#include "game/shell/GameSetup.h"

namespace deepvein {

void RegisterMineModule() {
    OreTemplates::Register();
    ForemanTemplates::Register();
    RegisterMineScene();
}

}  // namespace deepvein
