#pragma once
// The web player's platform: the SDL2 canvas with its events, drawing and sound (the desktop's
// backends, built by the web toolchain), the page's local storage for preferences, the page
// itself for the bridges, fetch for web requests, and no loop: the browser's frame callback
// runs one frame at a time.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/desktop/DesktopPlatform.h"

namespace dv {

class IWebRequestService;
struct ApplicationInfo;

/// The application's facts in a browser page: the web platform, the page's file system folders,
/// and a device id kept in the page's local storage.
ApplicationInfo MakeWebApplicationInfo(const std::string& inPersistentDir, const std::string& inShippedDir);

/// A run in a browser page.
class WebPlatform final : public IPlatform {
public:
    explicit WebPlatform(DesktopPlatformConfig inConfig = {});
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    std::unique_ptr<IClockSource> MakeClock() override;
    /// The canvas and sound of the desktop's backends, then the page's services over them.
    void Attach(Engine& inEngine) override;
    void Detach(Engine& inEngine) override;
    /// Hands the frame to the browser's frame callback and returns at once; the page calls it
    /// until it returns false.
    void RunLoop(const std::function<bool()>& inFrame) override;

private:
    DesktopPlatform _canvas;
    std::unique_ptr<IWebRequestService> _webRequests;
    std::function<bool()> _frame;
};

}  // namespace dv
