#pragma once
// Command line of the game executable.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv::app {

/// What the command line asks for.
struct RunOptions {
    bool Headless = false;
    int Fps = 60;
    std::optional<double> Seconds;
    std::string DataDir;     ///< empty: the platform's default
    std::string ShippedDir;  ///< empty: the built content
    std::string Scene;       ///< empty: the game's first scene
    std::string ScriptFile;
    std::string ReportFile;  ///< "-" for stdout
    std::string TraceFile;   ///< "-" for stdout
    std::string ScreenshotFile;  ///< a PNG of the frame drawn at ScreenshotAt
    std::optional<double> ScreenshotAt;
    bool VSync = true;
    bool Help = false;
};

/// A command line that cannot be run; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws UsageError for unknown options, missing or bad values.
RunOptions ParseOptions(const std::vector<std::string>& inArgs);

/// The text printed for --help.
std::string UsageText();

}  // namespace dv::app
