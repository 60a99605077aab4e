/*
 * Runs the ordered start of the application and offers pause, resume, quit and scene changes to
 * the rest of the shell. Co_Initialize walks through four steps, each a static routine, and shows
 * the progress on the loading curtain through UpdateLoadingInfo. The order matters: static data is
 * loaded after the managers exist, and saved records are fitted only once that data is in. An
 * exception from a step leaves the loop and reaches the caller.
 */
#include "game/shell/AppManager.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Page.h"
#include "game/common/BuildSettings.h"
#include "game/common/GameCommon.h"
#include "game/data/GameDataManager.h"
#include "game/locale/LocaleExtensions.h"
#include "game/server/GSRequestManager.h"
#include "game/shell/AndroidBackKeyManager.h"
#include "game/shell/EScene.h"
#include "game/shell/WebGLBridge.h"
#include "game/shell/WebGLNavigationBridge.h"
#include "game/sound/SoundManager.h"
#include "game/statics/GSStatics.h"
#include "game/statics/SavedRecordsFit.h"
#include "game/statics/StaticsHelper.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/PopupManager.h"

namespace deepvein {

void AppManager::Awake() {
    SingletonMono::Awake();
    // The platform settings hold from the moment the manager exists; the ordered start repeats them.
    StartRoutine(Co_InitApplication());
}

std::string AppManager::LoadingInfo() const {
    if (_currentStep == 0 || _totalSteps == 0) return {};
    return fmt::format("{0}/{1}", _currentStep, _totalSteps);
}

void AppManager::UpdateLoadingInfo() {
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->SetMessage(LoadingInfo());
        // Counts finished steps, not the one under way: step 1 of 4 shows 0 and step 4 shows 0.75.
        // Co_Initialize sets the full 1 itself after the loop.
        if (_totalSteps > 0)
            loading->SetProgress(static_cast<float>(_currentStep - 1) / static_cast<float>(_totalSteps));
    }
}

dv::Routine AppManager::Co_Initialize() {
    if (LoadingManager* loading = LoadingManager::Instance()) loading->ShowScene();
    _totalSteps = TOTAL_STEPS;
    // A step can last many frames, and the manager may be destroyed meanwhile. The handle is
    // tested before each step, so the members are not touched after that.
    const dv::Handle<AppManager> self(this);
    for (int step = 1; step <= TOTAL_STEPS; ++step) {
        if (!self) co_return;
        self->_currentStep = step;
        self->UpdateLoadingInfo();
        switch (step) {
            case 1:
                co_await Co_InitApplication();
                break;
            case 2:
                co_await Co_InitDefault();
                break;
            case 3:
                co_await Co_InitStatic();
                break;
            default:
                co_await Co_InitSound();
                break;
        }
    }
    // The curtain stays up; the next scene takes it down.
    if (LoadingManager* loading = LoadingManager::Instance()) loading->SetProgress(1);
}

dv::Routine AppManager::Co_InitApplication() {
    dv::Application::SetRunInBackground(true);
    dv::Application::SetTargetFrameRate(GameCommon::DEFAULT_FRAME_RATE);
    dv::Application::SetNeverSleep(true);
    // Number texts are written and read with a point before the decimals.
    dv::Application::SetCulture("en-US");
    co_return;
}

dv::Routine AppManager::Co_InitDefault() {
    // Initialize has an empty body here; asking for the instance is what brings the key watcher to
    // life.
    AndroidBackKeyManager::Instance()->Initialize();
    PopupManager::Instance()->Initialize();
    GSRequestManager::Instance()->Initialize();
    // The page calls the bridges by name; only a web page has them.
    if (const dv::IPage* page = dv::Page::Get(); page && page->IsWebPage()) {
        WebGLBridge::Instance()->Initialize();
        WebGLNavigationBridge::Instance()->Initialize();
    }
    co_return;
}

dv::Routine AppManager::Co_InitStatic() {
    // If loading throws, the fitting of the saved records below is skipped, so they are never
    // fitted to data that did not load.
    co_await StaticsHelper::Instance()->Co_Load();
    // Both the stores and the document are in: the mine builds only what the document can run.
    if (GameDataManager* facade = GameDataManager::Existing())
        if (GSStatics* statics = GSStatics::Instance()) FitSavedRecords(*facade, *statics);
    // Comes after the load and the fit, so this line in the log shows that the step got through.
    dv::Log::Info(LocaleExtensions::Locale("30000"));
}

dv::Routine AppManager::Co_InitSound() {
    // Without a sound manager the step still passes and only waits its frame.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Initialize();
        sound->SetVolumes();
    }
    co_await dv::NextFrame{};
}

void AppManager::Quit() {
    dv::Application::Quit();
}

// Resume is the counterpart: it undoes both the sound pause and the lowered frame rate, so a
// change to one needs the same change in the other.
void AppManager::Pause() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PauseAll(true);
    dv::Application::SetTargetFrameRate(GameCommon::PAUSE_FRAME_RATE);
}

void AppManager::Resume() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PauseAll(false);
        sound->SetVolumes();
    }
    dv::Application::SetTargetFrameRate(GameCommon::DEFAULT_FRAME_RATE);
}

void AppManager::GotoLobby() {
    dv::SceneManager::LoadSceneAsync(EScene::LOBBY);
}

void AppManager::GotoTitle(bool inShowLoading) {
    // The curtain has to be asked for before the load, which replaces the current scene.
    if (inShowLoading)
        if (LoadingManager* loading = LoadingManager::Instance()) loading->ShowScene();
    dv::SceneManager::LoadScene(EScene::TITLE);
}

void AppManager::GotoGameUrl(const std::string& inPath) {
    if (BuildSettings::IsDev()) dv::Log::Error("[AppManager.GotoGameUrl] " + inPath);
}

}  // namespace deepvein
