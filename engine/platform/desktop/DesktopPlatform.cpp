/*
 * Runs the game in a desktop window: it connects storage, drawing, sound, web requests and the
 * browser to the engine and paces the frame loop. Attach opens the window before it hands out the
 * pointers that depend on it, and Detach takes those pointers back before it destroys the objects
 * behind them. The language lookup and the paced loop are static and use no platform state, which
 * lets the Android platform call them too.
 */
#include "engine/platform/desktop/DesktopPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Page.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/SdlMixerAudio.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "engine/platform/native/NativeWebRequests.h"
#include "engine/render/RenderSystem.h"

namespace dv {
namespace {

// Addresses open in the system's browser through SDL, never through a shell; only http and https.
class DesktopPage final : public IPage {
public:
    void OpenUrl(const std::string& inUrl, bool /*inNewTab*/, bool /*inKeepHistory*/) override {
        const bool web = inUrl.rfind("http://", 0) == 0 || inUrl.rfind("https://", 0) == 0 ||
                         inUrl.rfind("HTTP://", 0) == 0 || inUrl.rfind("HTTPS://", 0) == 0;
        if (!web) {
            Log::Error("[DesktopPage] Refused to open " + inUrl);
            return;
        }
        // The refusal above and a failure here are both only logged, so the game carries on
        // without an exception.
        if (SDL_OpenURL(inUrl.c_str()) != 0)
            Log::Error(std::string("[DesktopPage] Cannot open the address: ") + SDL_GetError());
    }
};

}  // namespace

DesktopPlatform::DesktopPlatform(DesktopPlatformConfig inConfig) : _config(std::move(inConfig)) {}

DesktopPlatform::~DesktopPlatform() = default;

std::unique_ptr<IClockSource> DesktopPlatform::MakeClock() {
    return std::make_unique<RealClock>();
}

std::string DesktopPlatform::PreferredSystemLanguage() {
    // The first of the user's preferred locales, as "ko-KR" or "en".
    std::string tag;
    // SDL ends the list with an entry whose language is null, so the first entry must be tested
    // even when a list came back. The text is copied into the tag before the single SDL_free
    // releases the list and its strings.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            tag = locales[0].language;
            if (locales[0].country) tag += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return tag;
}

void DesktopPlatform::Attach(Engine& inEngine) {
    // Saves and preferences go to the persistent data folder the application was configured with.
    if (const std::string& dataDir = Application::PersistentDataPath(); !dataDir.empty())
        InstallNativeStorageServices(dataDir);
    DesktopWindowConfig window;
    window.Title = _config.Title;
    window.Width = _config.Width;
    window.Height = _config.Height;
    window.VSync = _config.VSync;
    try {
        _window = std::make_unique<DesktopWindow>(window);
    } catch (const std::exception& e) {
        // Turns the window's std::runtime_error into the PlatformError that callers of Attach
        // expect.
        throw PlatformError(e.what());
    }
    inEngine.SetSystem(ESystem::Platform, _window.get());
    Application::SetPreferredLanguage(PreferredSystemLanguage());
    inEngine.SystemAs<RenderSystem>(ESystem::Draw).SetRenderer(&_window->Renderer());
    InstallSdlMixerAudio();  // without a device the silent backend stays
    if (_config.NativeWebRequests) {
        _webRequests = MakeNativeWebRequestService();
        // The system gets a plain pointer; ownership stays with _webRequests, which therefore has
        // to outlive its use there.
        inEngine.SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(_webRequests.get());
    }
    Page::Set(std::make_shared<DesktopPage>());
}

void DesktopPlatform::Detach(Engine& inEngine) {
    // The pointer is cleared first so that the system never holds a service that the next line has
    // destroyed.
    inEngine.SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(nullptr);
    _webRequests.reset();
    // The device closes before the window takes SDL down.
    inEngine.SystemAs<SoundEngine>(ESystem::Sound).SetBackend(nullptr);
    inEngine.SystemAs<RenderSystem>(ESystem::Draw).SetRenderer(nullptr);
    inEngine.SetSystem(ESystem::Platform, nullptr);
    _window.reset();
}

void DesktopPlatform::RunLoop(const std::function<bool()>& inFrame) {
    RunPaced(inFrame);
}

void DesktopPlatform::RunPaced(const std::function<bool()>& inFrame) {
    auto next = std::chrono::steady_clock::now();
    // The first frame runs at once, and a false answer ends the loop without a last sleep.
    while (inFrame()) {
        // The rate is read anew after each frame, so a change applies from the next wait. A target
        // of 60 gives steps of 16666 microseconds; zero or a negative target counts as 1, which
        // avoids a division by zero.
        next += std::chrono::microseconds(1000000 / std::max(1, Application::TargetFrameRate()));
        const auto now = std::chrono::steady_clock::now();
        // Deadlines follow from the previous deadline, so a frame ending 10 ms into a 16.666 ms
        // step sleeps the remaining 6.666 ms. One that ends after 50 ms is past its deadline: the
        // schedule restarts from now and the next frame runs without a wait.
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;
    }
}

}  // namespace dv
