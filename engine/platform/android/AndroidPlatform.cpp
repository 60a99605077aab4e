/*
 * Runs the game inside SDL's Android activity by joining the desktop's window, renderer, sound and
 * frame pacing to the phone's storage, shipped files, events and web requests. Attach sets hints,
 * storage, files and font before it opens the window, then hands the window and its renderer to
 * the engine. The platform owns the window and the web request service while the engine holds
 * plain pointers to them, so Detach clears each pointer before its object is destroyed.
 */
#include "engine/platform/android/AndroidPlatform.h"

#include <cstdlib>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/android/AndroidAssets.h"
#include "engine/platform/android/AndroidDevice.h"
#include "engine/platform/android/AndroidEvents.h"
#include "engine/platform/android/AndroidSdl.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/SdlMixerAudio.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "engine/platform/native/NativeWebRequests.h"
#include "engine/render/RenderSystem.h"

namespace dv {

AndroidPlatform::AndroidPlatform(AndroidPlatformConfig inConfig) : _config(inConfig) {}

// Defined here because the header only forward-declares the window and the service, and unique_ptr
// needs the complete types to delete them.
AndroidPlatform::~AndroidPlatform() = default;

std::unique_ptr<IClockSource> AndroidPlatform::MakeClock() {
    return std::make_unique<RealClock>();
}

void AndroidPlatform::SetActivityHints() {
    // Without it the activity finishes on the back key before the game can ask.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "1");
}

void AndroidPlatform::Attach(Engine& inEngine) {
    // SDL reads the orientation hint when it creates the window, so the hints have to be set
    // first.
    SetActivityHints();
    const std::string& dataDir = Application::PersistentDataPath();
    if (dataDir.empty())
        throw PlatformError("the application was not configured with the phone's files folder");
    InstallNativeStorageServices(dataDir);
    FileSystem::Set(std::make_shared<AndroidFileSystem>(std::make_shared<NativeFileSystem>(),
                                                        AndroidAssets(ANDROID_SHIPPED_ROOT)));
    // The window's renderer picks its font from DEEPVEIN_FONT; a phone has no /usr/share/fonts.
    if (const char* chosen = std::getenv("DEEPVEIN_FONT"); !chosen || !*chosen)
        if (const std::string font = AndroidInterfaceFont(); !font.empty())
            setenv("DEEPVEIN_FONT", font.c_str(), 1);
    // Only VSync is passed on; title and size keep the defaults of the window's own settings.
    DesktopWindowConfig window;
    window.VSync = _config.VSync;
    try {
        _window = std::make_unique<DesktopWindow>(window);
    } catch (const std::exception& e) {
        // The window throws std::runtime_error; callers of Attach are promised a PlatformError, so
        // the text is carried over into one.
        throw PlatformError(e.what());
    }
    // The window offers each polled event to this hook before its own handling, and a true answer
    // ends it there. That is why the back key gives one Escape and not two.
    _window->SetEventHook(DeliverAndroidEvent);
    inEngine.SetSystem(ESystem::Platform, _window.get());
    Application::SetPreferredLanguage(DesktopPlatform::PreferredSystemLanguage());
    inEngine.SystemAs<RenderSystem>(ESystem::Draw).SetRenderer(&_window->Renderer());
    InstallSdlMixerAudio();
    _webRequests = std::make_unique<AndroidWebRequests>(MakeNativeWebRequestService(),
                                                        AndroidAssets(ANDROID_SHIPPED_ROOT));
    inEngine.SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(_webRequests.get());
}

void AndroidPlatform::Detach(Engine& inEngine) {
    inEngine.SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(nullptr);
    _webRequests.reset();
    inEngine.SystemAs<SoundEngine>(ESystem::Sound).SetBackend(nullptr);
    // The renderer lives inside the window, so the draw system must let go of it before the window
    // is reset below.
    inEngine.SystemAs<RenderSystem>(ESystem::Draw).SetRenderer(nullptr);
    inEngine.SetSystem(ESystem::Platform, nullptr);
    _window.reset();
}

void AndroidPlatform::RunLoop(const std::function<bool()>& inFrame) {
    // Back from the background, no frames are caught up.
    DesktopPlatform::RunPaced(inFrame);
}

}  // namespace dv
