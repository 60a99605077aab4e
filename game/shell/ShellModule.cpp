/*
 * Connects the shell to the login overlay and to the script actions for the back key, popups and
 * scene changes. Registration runs before the engine exists, so it only stores callbacks; they
 * fetch the managers when they are called. Popup clicks go through ShellTracer's queue, while the
 * title's button is raised directly.
 */
#include "game/shell/ShellModule.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "game/server/LoginHelper.h"
#include "game/shell/AppManager.h"
#include "game/shell/EScene.h"
#include "game/shell/ScreenActions.h"
#include "game/shell/ShellTracer.h"
#include "game/shell/TitleMain.h"
#include "game/ui/LoadingManager.h"

namespace deepvein {

void RegisterShellModule() {
    RegisterScreenActions();
    // The login waits under the overlay without a spinner and without dimming.
    LoginHelper::InstallOverlay([](float inTimeout) {
        if (LoadingManager* loading = LoadingManager::Instance())
            loading->ShowSimple(false, 0, inTimeout, nullptr);
    });

    // The back key: Escape pressed and released.
    dv::ScriptActions::Register({"back", 0, 0, {}, [](const std::vector<std::string>&) {
                                     if (dv::InputSystem* input = dv::InputSystem::Current()) {
                                         // Press and release are pushed together and in this
                                         // order, so the key is not left held after the action.
                                         input->PushKey(dv::EKeyCode::Escape, true);
                                         input->PushKey(dv::EKeyCode::Escape, false);
                                     }
                                 }});
    dv::ScriptActions::Register(
        {"click-popup", 1, 1,
         [](const std::vector<std::string>& inArgs) -> std::string {
             // "close" is not accepted here; the cross has its own action, close-popup.
             return ShellTracer::ButtonFromName(inArgs.at(0))
                        ? ""
                        : "'" + inArgs[0] + "' is not confirm, cancel or ok";
         },
         [](const std::vector<std::string>& inArgs) {
             // Dereferencing the optional relies on the check having turned down unknown words. A
             // true result means the click is queued, not yet pressed: the tracer presses it at
             // the end of a frame, once the popup is ready.
             if (!ShellTracer::Instance()->QueueClick(*ShellTracer::ButtonFromName(inArgs.at(0))))
                 dv::Trace::Emit(
                     "refused",
                     {{"action", "click-popup"}, {"args", inArgs[0]}, {"reason", "no popup is open"}});
         }});
    // The cross of the popup on top, as the player closes a screen.
    dv::ScriptActions::Register(
        {"close-popup", 0, 0, {}, [](const std::vector<std::string>&) {
             if (!ShellTracer::Instance()->QueueClick(ShellTracer::EButton::Close))
                 dv::Trace::Emit("refused",
                                 {{"action", "close-popup"}, {"args", ""}, {"reason", "no popup is open"}});
         }});
    dv::ScriptActions::Register({"title-start", 0, 0, {}, [](const std::vector<std::string>&) {
                                     if (TitleMain* title = TitleMain::Current()) {
                                         // Raises the button's own event, so the script takes the
                                         // same path as the listeners of a real click.
                                         if (dv::Button* button = title->_btnStart.Get())
                                             button->OnClick.Raise();
                                     } else {
                                         dv::Log::Error(
                                             "[ShellModule] title-start: the title scene is not open");
                                     }
                                 }});
    // The lobby's and the mine's go-to-title buttons; the mine's puts the curtain up first.
    dv::ScriptActions::Register({"go-to-title", 0, 0, {}, [](const std::vector<std::string>&) {
                                     // Decided when the action runs: true in the mine, false in
                                     // any other scene, which is also what the lobby's button
                                     // passes.
                                     const bool fromMine =
                                         dv::SceneManager::ActiveSceneName() == EScene::INGAME_SCENE;
                                     AppManager::Instance()->GotoTitle(fromMine);
                                 }});
}

void StartShellModule() {
    // Asking for the instance is what makes the tracer. Without this call, popups shown before the
    // first script click would go untraced.
    ShellTracer::Instance();
}

}  // namespace deepvein
