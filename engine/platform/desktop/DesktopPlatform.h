#pragma once
// The desktop platform: an SDL2 window with its events, drawing and sound
// device, the real clock, web requests, and a loop paced to the frame rate.
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace dv {

class DesktopWindow;
class IWebRequestService;

/// Settings of the desktop platform.
struct DesktopPlatformConfig {
    std::string Title = "Deepvein";
    int Width = 540;
    int Height = 960;
    bool VSync = true;
    /// Whether the window sends web requests through the native service; a host with a
    /// service of its own (the page's fetch) installs that instead.
    bool NativeWebRequests = true;
};

/// A run in a window.
class DesktopPlatform final : public IPlatform {
public:
    explicit DesktopPlatform(DesktopPlatformConfig inConfig = {});
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    std::unique_ptr<IClockSource> MakeClock() override;
    /// Opens the window (PlatformError without a display) and the sound device (silence without one).
    void Attach(Engine& inEngine) override;
    void Detach(Engine& inEngine) override;
    /// Sleeps between frames to hold the application's target frame rate.
    void RunLoop(const std::function<bool()>& inFrame) override;
    /// The first of SDL's preferred locales as a language tag ("ko-KR"); empty when SDL knows none.
    static std::string PreferredSystemLanguage();
    /// Runs frames on the real clock at the application's target rate until inFrame says stop; a
    /// frame that comes late (a stall, a return from the background) is not caught up.
    static void RunPaced(const std::function<bool()>& inFrame);

private:
    DesktopPlatformConfig _config;
    std::unique_ptr<DesktopWindow> _window;
    std::unique_ptr<IWebRequestService> _webRequests;
};

}  // namespace dv
