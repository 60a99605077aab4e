#include "engine/platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/headless/OffscreenTarget.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "engine/platform/native/NativeWebRequests.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace dv {

HeadlessPlatform::HeadlessPlatform(HeadlessPlatformConfig inConfig) : _config(inConfig) {}

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<IClockSource> HeadlessPlatform::MakeClock() {
    auto clock = std::make_unique<SimulatedClock>(_config.FrameStep);
    if (_config.StartTime) clock->SetStartTime(*_config.StartTime);
    return clock;
}

std::string HeadlessPlatform::LanguageTagFromLocale(std::string_view inLocale) {
    std::string_view name = inLocale.substr(0, inLocale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {};
    std::string tag(name);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

std::string HeadlessPlatform::ChooseLanguage(std::string_view inConfigured,
                                             const std::function<const char*(const char*)>& inGetEnv) {
    if (!inConfigured.empty()) return std::string(inConfigured);
    // As the C library reads them: the first variable that is set decides, even when it says "C".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = inGetEnv(variable); value && *value) return LanguageTagFromLocale(value);
    return {};
}

void HeadlessPlatform::Attach(Engine& inEngine) {
    // Saves and preferences go to the persistent data folder the application was configured with.
    if (const std::string& dataDir = Application::PersistentDataPath(); !dataDir.empty())
        InstallNativeStorageServices(dataDir);
    Application::SetPreferredLanguage(
        ChooseLanguage(_config.Language, [](const char* inName) { return std::getenv(inName); }));
    if (_config.DrawOffscreen) {
        try {
            _offscreen = std::make_unique<OffscreenTarget>(_config.Width, _config.Height);
        } catch (const std::exception& e) {
            throw PlatformError(e.what());
        }
        inEngine.SystemAs<RenderSystem>(ESystem::Draw).SetRenderer(&_offscreen->Renderer());
    } else if (_config.Width != Screen::DEFAULT_WIDTH || _config.Height != Screen::DEFAULT_HEIGHT) {
        // Nothing drawn, but the layout still follows the screen size asked for.
        _sized = std::make_unique<NullRenderer>();
        _sized->SetOutputSize({static_cast<float>(_config.Width), static_cast<float>(_config.Height)});
        Screen::SetSize(_config.Width, _config.Height);
        inEngine.SystemAs<RenderSystem>(ESystem::Draw).SetRenderer(_sized.get());
    }
    if (_config.FastForward) {
        Screen::SetWatched(false);
        inEngine.MutableClock().FixedDeltaTime = static_cast<float>(_config.FrameStep);
        // A fast piece may pass through a thin floor; nothing of the game waits on where it lands.
        Physics2D::SetContinuousCollision(false);
    }
    _webRequests = MakeNativeWebRequestService();
    inEngine.SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(_webRequests.get());
}

void HeadlessPlatform::Detach(Engine& inEngine) {
    inEngine.SystemAs<WebRequestSystem>(ESystem::WebRequests).SetService(nullptr);
    _webRequests.reset();
    inEngine.SystemAs<RenderSystem>(ESystem::Draw).SetRenderer(nullptr);
    _offscreen.reset();
    _sized.reset();
}

void HeadlessPlatform::RunLoop(const std::function<bool()>& inFrame) {
    // Simulated time: nothing to wait for.
    while (inFrame()) {
    }
}

}  // namespace dv
