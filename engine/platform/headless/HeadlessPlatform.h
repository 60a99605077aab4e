#pragma once
#include <functional>
// The headless platform: no window and no sound device, a simulated clock whose
// date starts where the runner says, drawing nowhere (the null backend) or, for
// a screenshot, into an offscreen surface with SDL's software renderer.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Platform.h"

namespace dv {

class OffscreenTarget;
class NullRenderer;
class IWebRequestService;

/// Settings of a headless run.
struct HeadlessPlatformConfig {
    /// Seconds every frame lasts.
    double FrameStep = 1.0 / 60.0;
    /// The UTC date and time of the first frame; empty: the machine's time now.
    std::optional<std::chrono::system_clock::time_point> StartTime;
    /// Draw into an offscreen surface of this size (for screenshots) instead of nowhere.
    bool DrawOffscreen = false;
    int Width = 540;
    int Height = 960;
    /// The system language the run reports ("ko-KR"); empty: taken from LC_ALL, LC_MESSAGES or LANG.
    std::string Language;
    /// No one watches (what only shows rests, see Screen::Watched), a physics step lasts a whole
    /// frame and fast bodies are not swept: the quickest run that still plays the game right.
    bool FastForward = false;
};

/// A run without a display, as fast as the processor goes.
class HeadlessPlatform final : public IPlatform {
public:
    explicit HeadlessPlatform(HeadlessPlatformConfig inConfig = {});
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    std::unique_ptr<IClockSource> MakeClock() override;
    /// PlatformError when the offscreen surface cannot be made.
    void Attach(Engine& inEngine) override;
    void Detach(Engine& inEngine) override;
    void RunLoop(const std::function<bool()>& inFrame) override;
    /// A POSIX locale name ("ko_KR.UTF-8") as a language tag ("ko-KR"); "C" and "POSIX" give none.
    static std::string LanguageTagFromLocale(std::string_view inLocale);
    /// The run's language tag: the configured one, else that of LC_ALL, LC_MESSAGES or LANG,
    /// whichever is set first (inGetEnv reads a variable; null when unset).
    static std::string ChooseLanguage(std::string_view inConfigured,
                                      const std::function<const char*(const char*)>& inGetEnv);

private:
    HeadlessPlatformConfig _config;
    std::unique_ptr<OffscreenTarget> _offscreen;
    std::unique_ptr<NullRenderer> _sized;  // a drawing-free run at a size other than the default
    std::unique_ptr<IWebRequestService> _webRequests;
};

}  // namespace dv
