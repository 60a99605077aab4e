#include "game/shell/GameSetup.h"

#include "engine/core/Scene.h"

namespace deepvein {

void RegisterGame() {
    // Until the start sequence exists the game opens on an empty start scene.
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

void StartGame() { StartDataModule(); }

std::string FirstSceneName() { return "Start"; }

}  // namespace deepvein
