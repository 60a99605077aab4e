#include "game/shell/GameSetup.h"

#include "engine/core/Scene.h"
#include "game/mine/scene/InGameScene.h"

namespace deepvein {

void RegisterGame() {
    // Until the start sequence exists the game opens the mine (FirstSceneName) and keeps an empty start scene.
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
    LoadShippedStatics();
}

std::string FirstSceneName() { return IN_GAME_SCENE; }

}  // namespace deepvein
