// The phone's entry point. SDL's activity loads libmain.so and calls SDL_main (SDL.h renames main
// on Android) on its own thread, which is the game's one main thread from then on.
#include <SDL.h>

#include <memory>
#include <random>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/platform/android/AndroidDevice.h"
#include "engine/platform/android/AndroidPlatform.h"
#include "engine/platform/native/FileLogSink.h"
#include "game/shell/GameSetup.h"

namespace {
// Log lines go to logcat through SDL, which tags them "SDL/APP".
class LogcatSink final : public dv::ILogSink {
public:
    void Write(dv::ELogLevel inLevel, std::string_view inText) override {
        const SDL_LogPriority priority = inLevel == dv::ELogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                         : inLevel == dv::ELogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                             : SDL_LOG_PRIORITY_INFO;
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s", static_cast<int>(inText.size()),
                       inText.data());
    }
};

class PhoneGame final : public dv::IGame {
public:
    void Start() override { deepvein::StartGame(); }
};
}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
    dv::Log::AddSink(std::make_shared<LogcatSink>());
    try {
        dv::Application::Configure(dv::MakeAndroidApplicationInfo());
    } catch (const dv::PlatformError& e) {
        dv::Log::Error(std::string("[AndroidMain] ") + e.what());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Deepvein", e.what(), nullptr);
        return 1;
    }
    dv::Application::SetCulture("en-US");
    if (auto fileLog =
            std::make_shared<dv::FileLogSink>(dv::Application::PersistentDataPath() + "/deepvein.log");
        fileLog->IsOpen())
        dv::Log::AddSink(std::move(fileLog));
    deepvein::RegisterGame();
    dv::AndroidPlatform platform;
    PhoneGame game;
    dv::Host host(platform, game);
    dv::HostConfig config;
    config.FirstScene = deepvein::FirstSceneName();
    config.Seed = std::random_device{}();
    try {
        host.Init(config);
    } catch (const dv::PlatformError& e) {
        dv::Log::Error(std::string("[AndroidMain] ") + e.what());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Deepvein", e.what(), nullptr);
        return 1;
    }
    platform.RunLoop([&host] { return host.Step(); });
    host.Shutdown();
    // Returning ends the activity (SDL finishes it once SDL_main is done).
    return 0;
}
