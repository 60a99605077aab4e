/*
 * Start hooks the start button and launches the routine that hides the curtain a frame later; a
 * click then runs OnStart, which shows the curtain before it loads the mine.
 */
#include "game/shell/TitleMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/shell/EScene.h"
#include "game/ui/LoadingManager.h"

namespace deepvein {

TitleMain* TitleMain::Current() {
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    return engine ? engine->FindObjectOfType<TitleMain>() : nullptr;
}

void TitleMain::Start() {
    // The click handler holds a handle instead of this, so a click that arrives after the title is
    // gone finds null and does nothing.
    const dv::Handle<TitleMain> self(this);
    if (dv::Button* button = _btnStart.Get())
        button->OnClick.Add([self] {
            if (TitleMain* title = self.Get()) title->OnStart();
        });
    StartRoutine(Co_Start(), "hide-loading");
}

dv::Routine TitleMain::Co_Start() {
    dv::Log::Info("PROC_CHECK_LOGIN");
    co_await dv::NextFrame{};
    co_await LoadingManager::Instance()->Co_HideScene();
}

void TitleMain::OnStart() {
    LoadingManager::Instance()->ShowScene();
    // The mine takes the curtain down once it is built.
    dv::SceneManager::LoadScene(EScene::INGAME_SCENE);
}

}  // namespace deepvein
