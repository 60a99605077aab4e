#include "game/shell/GameSetup.h"

#include "engine/core/Scene.h"
#include "game/common/BuildSettings.h"
#include "game/common/CommonModule.h"
#include "game/data/DataModule.h"
#include "game/devtools/DevtoolsModule.h"
#include "game/locale/LocaleModule.h"
#include "game/mine/MineModule.h"
#include "game/mine/scene/InGameScene.h"
#include "game/server/ServerModule.h"
#include "game/sound/SoundModule.h"
#include "game/statics/StaticsModule.h"
#include "game/ui/UiModule.h"

namespace deepvein {

void RegisterGame() {
    // Until the start sequence exists the game opens the mine (FirstSceneName) and keeps an empty start
    // scene.
    dv::SceneManager::Register("Start", [] {});
    RegisterSettingsResources();
    RegisterCommonModule();
    RegisterDataModule();
    RegisterMineModule();
    RegisterStaticsModule();
    RegisterServerModule();
    RegisterUiModule();
    RegisterLocaleModule();
    RegisterSoundModule();
    RegisterDevtoolsModule();
}

void StartGame() {
    StartDataModule();
    StartMineModule();
}

std::string FirstSceneName() {
    return IN_GAME_SCENE;
}

}  // namespace deepvein
