/*
 * Gathers the mine's registrations into one call and its early start into another. The start calls
 * Instance() for its effect alone, dropping the result, before it starts the runner.
 */
#include "game/mine/MineModule.h"

#include "game/mine/foreman/ForemanTemplates.h"
#include "game/mine/offline/OfflineEarningsManager.h"
#include "game/mine/offline/OfflineEarningsPopup.h"
#include "game/mine/ore/OreTemplates.h"
#include "game/mine/runner/MineRunner.h"
#include "game/mine/scene/InGameScene.h"
#include "game/mine/scene/MineOverviewPopup.h"

namespace deepvein {

void RegisterMineModule() {
    OreTemplates::Register();
    ForemanTemplates::Register();
    RegisterMineScene();
    OfflineEarningsPopup::RegisterTemplate();
    MineOverviewPopup::RegisterTemplate();
    RegisterMineRunner();
}

void StartMineModule() {
    // Measures the time away once the first frame starts it.
    OfflineEarningsManager::Instance();
    StartMineRunner();
}

}  // namespace deepvein
