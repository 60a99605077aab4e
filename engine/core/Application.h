#pragma once
// Application-wide facts and events: focus, pause, quit, frame rate, where data
// lives and what device this is. The platform backend fills the facts in at start.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace dv {

enum class EPlatform : std::uint8_t { Desktop, Web, Android };

/// Facts the platform backend supplies once at start.
struct ApplicationInfo {
    EPlatform Platform = EPlatform::Desktop;
    std::string PersistentDataPath;  ///< writable, kept between runs
    std::string ShippedDataPath;     ///< read-only data shipped with the game
    std::string DeviceUniqueIdentifier;
    std::string DeviceName;
    std::string DeviceModel;
    std::string OperatingSystem;  ///< name and release of the operating system, for the user agent
    std::string Version = DEEPVEIN_VERSION;
};

/// The running application.
class Application {
public:
    static void Configure(ApplicationInfo inInfo);
    static const ApplicationInfo& Info();

    static EPlatform Platform() { return Info().Platform; }
    static const std::string& PersistentDataPath() { return Info().PersistentDataPath; }
    static const std::string& ShippedDataPath() { return Info().ShippedDataPath; }
    static const std::string& DeviceUniqueIdentifier() { return Info().DeviceUniqueIdentifier; }
    static const std::string& DeviceName() { return Info().DeviceName; }
    static const std::string& DeviceModel() { return Info().DeviceModel; }
    static const std::string& Version() { return Info().Version; }
    static bool IsMobilePlatform() { return Platform() == EPlatform::Android; }

    static bool IsFocused();
    static bool IsPaused();
    /// The platform reports focus; every live component hears of it.
    static void SetFocus(bool inHasFocus);
    /// The platform pauses or resumes the game; every live component hears of it.
    static void SetPause(bool inPaused);
    /// The platform warns that memory runs short; every live component hears of it at once.
    static void NotifyLowMemory();
    /// Quits at the end of this frame; OnApplicationQuit reaches every live component first.
    static void Quit();
    static bool IsQuitting();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int inFps);
    static bool RunInBackground();
    static void SetRunInBackground(bool inRun);
    /// Keep the screen awake while the game runs.
    static bool NeverSleep();
    static void SetNeverSleep(bool inNeverSleep);
    /// Number formatting culture; the game sets "en-US" (a dot before decimals) at start.
    static const std::string& Culture();
    static void SetCulture(std::string inCulture);
    /// The system's preferred language as a language tag ("ko-KR", "en"); empty when the platform
    /// gives none. The platform sets it when it attaches.
    static const std::string& PreferredLanguage();
    static void SetPreferredLanguage(std::string inLanguageTag);
};

}  // namespace dv
