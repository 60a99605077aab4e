/*
 * Drives the start scene from its first frame to the lobby, the title or a given scene. Co_Start
 * prepares the build-dependent parts, plays the animation, waits for its signal on _flag, runs
 * AppManager's initialisation and then chooses where to go. The routines are static and take a
 * handle, because the component can be destroyed while they wait; they test it before using
 * members after a long wait. A failed initialisation ends the sequence without a scene change.
 */
#include "game/shell/AppStartMain.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/common/BuildSettings.h"
#include "game/data/GameDataManager.h"
#include "game/server/LoginHelper.h"
#include "game/shell/AppManager.h"
#include "game/shell/EScene.h"
#include "game/shell/ShellState.h"
#include "game/ui/LoadingManager.h"

namespace deepvein {

void AppStartMain::Start() {
    dv::Application::SetRunInBackground(true);
    StartRoutine(Co_Start(dv::Handle<AppStartMain>(this)), "start");
}

float AppStartMain::GetAnimatorLength(dv::Animator* inAnimator, const std::string& inName) {
    if (!inAnimator) return 0;
    // Lengths are remembered by state name alone, so the cache assumes one animator per component.
    if (auto found = _animationLengths.find(inName); found != _animationLengths.end()) return found->second;
    if (const dv::AnimatorController* controller = inAnimator->Controller()) {
        for (const dv::AnimationClip* clip : controller->Clips()) {
            if (clip->Name != inName) continue;
            _animationLengths[inName] = clip->Length;
            return clip->Length;
        }
        // Not remembered: this is the length of whatever state plays now, which need not be the
        // named one.
        return inAnimator->GetCurrentAnimatorStateInfo(0).Length;
    }
    return 0;
}

// The name is taken by value so that the routine holds its own copy across the wait. Without an
// animator the length stays 0 and the signal still comes, so Co_Start is not left waiting.
dv::Routine AppStartMain::Co_PlayAnimator(dv::Handle<AppStartMain> inSelf, std::string inName) {
    float length = 0;
    if (dv::Animator* animator = inSelf->_animator.Get()) {
        animator->SetEnabled(true);
        animator->Play(inName, 0, 0);
        length = inSelf->GetAnimatorLength(animator, inName);
    }
    co_await dv::WaitSeconds(length);
    if (inSelf) inSelf->_flag.Signal();
}

dv::Routine AppStartMain::Co_Start(dv::Handle<AppStartMain> inSelf) {
    // The engine's log is up before any scene; nothing to initialise here.
    if (BuildSettings::IsProd()) {
        if (dv::SceneObject* reporter = inSelf->_reporter.Get()) dv::SceneObject::Destroy(reporter);
        inSelf->_reporter.Reset();
        if (ProjectDevEditor* editor = inSelf->_projectDevEditor.Get()) editor->SetProductionMode();
    }
    // The facade loaded the five stores before the first scene (the data module's start), so a
    // scene opened directly finds them too.
    GameDataManager* facade = GameDataManager::Instance();
    // Local builds start muted; the volumes are changed before the sound step of the
    // initialisation applies them.
    if (BuildSettings::IsLocal() && facade && facade->UserManager())
        facade->UpdateUserData([](LocalUserData& ioUser) {
            ioUser.BgmVolume = 0;
            ioUser.SfxVolume = 0;
        });

    // Reset before either branch can signal; a later reset would wipe out the signal given when
    // the animation is skipped.
    inSelf->_flag.Reset();
    if (inSelf->_skipAnimation)
        inSelf->_flag.Signal();
    else
        inSelf->StartRoutine(Co_PlayAnimator(inSelf, START_ANIMATION), "animation");
    co_await inSelf->_flag.Wait(0);

    // Kept in a local because the component may be gone by the time the error arrives; ShellState
    // is marked in either case.
    bool failed = false;
    try {
        co_await AppManager::Instance()->Co_Initialize();
    } catch (const std::exception& e) {
        // The loader has shown its alert; closing it quits, and the run counts as stopped on an error.
        dv::Log::Error(std::string("[AppStartMain] The start stopped: ") + e.what());
        failed = true;
    }
    if (failed) {
        if (inSelf) inSelf->_failed = true;
        ShellState::MarkStartFailed();
        co_return;
    }
    if (!inSelf) co_return;
    // A given scene takes precedence and skips the login check, even with a stored token.
    if (!inSelf->_nextScene.empty()) {
        // A scene opened directly may not take the curtain down itself: it goes at once.
        if (LoadingManager* loading = LoadingManager::Instance())
            if (SceneLoading* curtain = loading->Scene()) curtain->Owner()->SetActive(false);
        dv::SceneManager::LoadScene(inSelf->_nextScene);
        co_return;
    }
    co_await Co_CheckLogin();
}

dv::Routine AppStartMain::Co_CheckLogin() {
    dv::Log::Info("CO_CHECK_LOGIN");
    // With a token the login itself opens the lobby or shows its alert, so no scene is loaded
    // here.
    if (LoginHelper::Instance()->IsAccessToken()) {
        co_await LoginHelper::Instance()->Co_Login();
        co_return;
    }
    const auto load = dv::SceneManager::LoadSceneAsync(EScene::TITLE);
    while (!load->IsDone) co_await dv::NextFrame{};
}

}  // namespace deepvein
