#include "game/shell/GameSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/common/BuildSettings.h"
#include "game/common/CommonModule.h"
#include "game/data/DataModule.h"
#include "game/data/GameDataManager.h"
#include "game/devtools/DevtoolsModule.h"
#include "game/locale/LocaleModule.h"
#include "game/mine/MineModule.h"
#include "game/mine/scene/InGameMain.h"
#include "game/mine/scene/InGameScene.h"
#include "game/server/ServerModule.h"
#include "game/shell/DeviceLanguage.h"
#include "game/shell/EScene.h"
#include "game/shell/ShellModule.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellState.h"
#include "game/sound/SoundModule.h"
#include "game/statics/StaticsHelper.h"
#include "game/statics/StaticsModule.h"
#include "game/ui/UiModule.h"

namespace deepvein {

void RegisterGame() {
    ShellState::Reset();
    RegisterSettingsResources();
    RegisterCommonModule();
    RegisterDataModule();
    RegisterMineModule();
    RegisterStaticsModule();
    RegisterServerModule();
    RegisterUiModule();
    RegisterLocaleModule();
    RegisterSoundModule();
    RegisterShellModule();
#ifdef DEEPVEIN_PROD_BUILD
    // A shipped build has no developer overlay.
    ShellScenes::Register(nullptr);
#else
    ShellScenes::Register(DevOverlayMaker());
#endif
    RegisterDevtoolsModule();
}

void StartGame() {
    // The shipped document unpacks on a worker while the saves load and the first scenes are built.
    StaticsHelper::Instance()->ReadAhead();
    StartDataModule();
    StartUiModule();
    DeviceLanguage::ApplyAtStart();
    StartShellModule();
    StartMineModule();
}

std::string FirstSceneName() {
    return EScene::APP_START;
}

std::string PrepareStart(const std::string& inRequestedScene) {
    if (inRequestedScene.empty() || inRequestedScene == EScene::APP_START) return EScene::APP_START;
    ShellScenes::RegisterDirectStart(inRequestedScene);
    return EScene::APP_START;
}

bool StartStoppedOnError() {
    // sh2 ends the start; sh1 holds it for ever behind its alert: both are the game stopping on an
    // error. Asked once the run has quit, when the managers no longer hand out their instances.
    const auto* statics = dv::Engine::Current().FindObjectOfType<StaticsHelper>(true);
    return ShellState::StartFailed() || (statics && statics->IsStuckWithoutDocument());
}

bool SceneIsShown() {
    dv::Engine& engine = dv::Engine::Current();
    if (engine.SceneName() != IN_GAME_SCENE) return true;
    const auto* main = engine.FindObjectOfType<InGameMain>();
    return main && main->IsBuilt();
}

bool SavesFailed() {
    const GameDataManager* data = GameDataManager::Existing();
    return data && data->FailedSaves() > 0;
}

}  // namespace deepvein
