#pragma once
// Command line of the game executable.
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv::app {

/// What the command line asks for.
struct RunOptions {
    bool Headless = false;
    int Fps = 60;
    /// Headless: frames as long as the engine allows (FAST_FORWARD_FPS a second of game time), one
    /// physics step each, no continuous collision, and no one watching (see HeadlessPlatformConfig).
    bool FastForward = false;
    std::optional<double> Seconds;
    std::string DataDir;     ///< empty: the platform's default
    std::string ShippedDir;  ///< empty: the built content
    std::string Scene;       ///< empty: the game's first scene
    std::string ScriptFile;
    std::string ReportFile;      ///< "-" for stdout
    std::string TraceFile;       ///< "-" for stdout
    std::string ScreenshotFile;  ///< a PNG of the frame drawn at ScreenshotAt
    /// Time of the screenshot and of the interface dump (--at).
    std::optional<double> ScreenshotAt;
    /// A JSON list of every interface element and world label drawn at ScreenshotAt.
    std::string UiDumpFile;
    /// Screen size of the window, the screenshot and the dump (--size WxH).
    int Width = 540;
    int Height = 960;
    bool VSync = true;
    /// The UTC date and time a headless run starts at; empty: the machine's time now.
    std::optional<std::chrono::system_clock::time_point> Now;
    /// Seed of the engine's random generator; empty: a fixed one headless, a fresh one in a window.
    std::optional<std::uint32_t> Seed;
    /// The game plays itself from the first frame (the game's "autoplay" action).
    bool Autoplay = false;
    /// Wall-clock moments of start-up and shutdown, one JSON line each ("-" for stdout), for timing
    /// the real program from outside.
    std::string TimingsFile;
    /// Quit once the first scene asked for (--scene) has drawn its first frame on screen.
    bool QuitWhenShown = false;
    bool Help = false;
};

/// Frames a second of game time in a fast-forward run: the longest frame the engine takes.
constexpr int FAST_FORWARD_FPS = 3;

/// A command line that cannot be run; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws UsageError for unknown options, missing or bad values.
RunOptions ParseOptions(const std::vector<std::string>& inArgs);

/// The smallest and largest side --size takes, in pixels.
constexpr int MIN_SCREEN_SIDE = 64;
constexpr int MAX_SCREEN_SIDE = 8192;

/// The years a --now time may name.
constexpr int FIRST_NOW_YEAR = 1970;
constexpr int LAST_NOW_YEAR = 2199;

/// Reads "2026-12-30T10:00:00Z" (seconds may have a fraction; "+09:00" instead of "Z" gives
/// the zone); throws UsageError naming inOption for anything else.
std::chrono::system_clock::time_point ParseUtcTime(const std::string& inOption, const std::string& inText);

/// The command-line arguments an address's query ("autoplay=1&seed=7") asks of the runner:
/// autoplay=1, seed=N, scene=NAME and trace=console (the trace on the page's console). Other
/// parameters are the page's own, for the game's bridge. Throws UsageError for a value these
/// four cannot take; ParseOptions checks the rest (a seed that is no number).
std::vector<std::string> PageArguments(const std::string& inQuery);

/// The text printed for --help.
std::string UsageText();

}  // namespace dv::app
