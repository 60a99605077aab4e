#pragma once
// The Android platform: SDL's Android activity hosts the game. Its window, drawing and sound are
// the desktop's SDL backends (SDL opens them on the phone's surface and audio); what is the phone's
// own comes from here: the lifecycle and the back key (AndroidEvents), the files folder and device
// facts (AndroidDevice), and the shipped folder read from the APK (AndroidAssets).
#include <memory>

#include "engine/platform/Platform.h"

namespace dv {

class DesktopWindow;
class IWebRequestService;

/// Settings of the Android platform.
struct AndroidPlatformConfig {
    bool VSync = true;
};

/// A run inside SDL's Android activity. Application::Configure(MakeAndroidApplicationInfo()) comes
/// first, as the runner configures a desktop run.
class AndroidPlatform final : public IPlatform {
public:
    explicit AndroidPlatform(AndroidPlatformConfig inConfig = {});
    ~AndroidPlatform() override;
    AndroidPlatform(const AndroidPlatform&) = delete;
    AndroidPlatform& operator=(const AndroidPlatform&) = delete;

    std::unique_ptr<IClockSource> MakeClock() override;
    /// Opens the full-screen window (PlatformError when SDL cannot) and the sound device.
    void Attach(Engine& inEngine) override;
    void Detach(Engine& inEngine) override;
    /// Paced to the target frame rate. In the background SDL holds this thread inside the event
    /// poll, so no frame runs there and the clock jumps on return, as a suspended run's does.
    void RunLoop(const std::function<bool()>& inFrame) override;
    /// The hints SDL's activity reads: the back key comes to the game, portrait only, and the loop
    /// stands still in the background.
    static void SetActivityHints();

private:
    AndroidPlatformConfig _config;
    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<IWebRequestService> _webRequests;
};

}  // namespace dv
