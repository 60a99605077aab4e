#include "engine/platform/android/AndroidEvents.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Script.h"
#include "engine/input/Input.h"
#include "engine/platform/android/AndroidSdl.h"

namespace dv {
namespace {
// SDL also offers these events to an event watch, but on a phone the watch for low memory and
// for the end of the activity runs on Java's thread; the queue hands all of them to the main
// thread. SDL 2 holds the main thread in the background only once the app has drained
// SDL_APP_DIDENTERBACKGROUND, so the saves below are done before the process may be frozen.
void LeaveFocus() {
    if (Application::IsFocused()) Application::SetFocus(false);
}

void TakeFocus() {
    if (!Application::IsFocused()) Application::SetFocus(true);
}

SDL_Event AppEvent(Uint32 inType) {
    SDL_Event e{};
    e.type = inType;
    return e;
}

SDL_Event WindowEvent(Uint8 inWhat) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = inWhat;
    return e;
}

SDL_Event BackKey(bool inDown) {
    SDL_Event e{};
    e.type = inDown ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = inDown ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    return e;
}
}  // namespace

bool DeliverAndroidEvent(const SDL_Event& inEvent) {
    switch (inEvent.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            // Leaving the screen is a focus loss first, whether or not the window said so.
            LeaveFocus();
            return true;
        case SDL_APP_DIDENTERBACKGROUND:
            if (!Application::IsPaused()) Application::SetPause(true);
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            if (Application::IsPaused()) Application::SetPause(false);
            return true;
        case SDL_APP_LOWMEMORY:
            Application::NotifyLowMemory();
            return true;
        case SDL_APP_TERMINATING:
        case SDL_QUIT:
            Application::Quit();
            return true;
        case SDL_WINDOWEVENT:
            if (inEvent.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                LeaveFocus();
                return true;
            }
            if (inEvent.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                TakeFocus();
                return true;
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL reports the system back key as AC_BACK once SDL_HINT_ANDROID_TRAP_BACK_BUTTON is set.
            if (inEvent.key.keysym.sym != SDLK_AC_BACK) return false;
            if (InputSystem* input = InputSystem::Current(); input && !inEvent.key.repeat)
                input->PushKey(EKeyCode::Escape, inEvent.type == SDL_KEYDOWN);
            return true;
        default:
            return false;
    }
}

const std::vector<std::string>& AndroidEventNames() {
    static const std::vector<std::string> names = {"focus-lost",
                                                   "will-enter-background",
                                                   "did-enter-background",
                                                   "will-enter-foreground",
                                                   "did-enter-foreground",
                                                   "focus-gained",
                                                   "low-memory",
                                                   "terminating",
                                                   "back"};
    return names;
}

std::vector<SDL_Event> AndroidEventsNamed(const std::string& inName) {
    if (inName == "focus-lost") return {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)};
    if (inName == "focus-gained") return {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)};
    // SDL 2's pump queues the window's minimising before the application events.
    if (inName == "will-enter-background")
        return {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), AppEvent(SDL_APP_WILLENTERBACKGROUND)};
    if (inName == "did-enter-background") return {AppEvent(SDL_APP_DIDENTERBACKGROUND)};
    if (inName == "will-enter-foreground") return {AppEvent(SDL_APP_WILLENTERFOREGROUND)};
    if (inName == "did-enter-foreground")
        return {AppEvent(SDL_APP_DIDENTERFOREGROUND), WindowEvent(SDL_WINDOWEVENT_RESTORED)};
    if (inName == "low-memory") return {AppEvent(SDL_APP_LOWMEMORY)};
    // The activity's end sends both, quit first.
    if (inName == "terminating") return {AppEvent(SDL_QUIT), AppEvent(SDL_APP_TERMINATING)};
    if (inName == "back") return {BackKey(true), BackKey(false)};
    return {};
}

void RegisterAndroidScriptActions() {
    ScriptActions::Register({"android-event", 1, 1,
                             [](const std::vector<std::string>& inArgs) -> std::string {
                                 const auto& names = AndroidEventNames();
                                 if (std::find(names.begin(), names.end(), inArgs[0]) != names.end())
                                     return "";
                                 std::string known;
                                 for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
                                 return "'" + inArgs[0] + "' is not one of " + known;
                             },
                             [](const std::vector<std::string>& inArgs) {
                                 for (const SDL_Event& e : AndroidEventsNamed(inArgs[0]))
                                     DeliverAndroidEvent(e);
                             }});
}

}  // namespace dv
