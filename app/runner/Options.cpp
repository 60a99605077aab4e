#include "app/runner/Options.h"

#include <charconv>
#include <cmath>

namespace dv::app {
namespace {
double ParseNumber(const std::string& inOption, const std::string& inText) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
    if (ec != std::errc() || ptr != inText.data() + inText.size() || !std::isfinite(value))
        throw UsageError(inOption + " expects a number, got '" + inText + "'");
    return value;
}
}  // namespace

std::string UsageText() {
    return "usage: deepvein [options]\n"
           "  --headless          no window and no audio; a simulated clock (needs --seconds)\n"
           "  --fps N             frames per second of game time (default 60)\n"
           "  --seconds S         run S seconds of game time, then quit as the platform would\n"
           "  --data-dir DIR      the persistent data folder (saves)\n"
           "  --shipped-dir DIR   the read-only shipped data folder (default: the built content)\n"
           "  --scene NAME        open this scene first\n"
           "  --script FILE       timed actions, one per line: TIME ACTION [ARGS...]\n"
           "  --report FILE|-     write a JSON report at exit\n"
           "  --trace FILE|-      write one JSON event per line while running\n"
           "  --screenshot FILE   write a PNG of the frame drawn at the time given by --at\n"
           "                      (headless: drawn offscreen; without --seconds the run ends there)\n"
           "  --at T              game time of the screenshot, seconds\n"
           "  --no-vsync          do not wait for the display's refresh when presenting\n"
           "  --help              this text\n";
}

RunOptions ParseOptions(const std::vector<std::string>& inArgs) {
    RunOptions o;
    for (std::size_t i = 0; i < inArgs.size(); ++i) {
        const std::string& arg = inArgs[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= inArgs.size()) throw UsageError(arg + " needs a value");
            return inArgs[++i];
        };
        if (arg == "--headless") o.Headless = true;
        else if (arg == "--help" || arg == "-h") o.Help = true;
        else if (arg == "--fps") {
            const double fps = ParseNumber(arg, value());
            if (fps < 1 || fps > 1000 || fps != std::floor(fps)) throw UsageError("--fps expects a whole number from 1 to 1000");
            o.Fps = static_cast<int>(fps);
        } else if (arg == "--seconds") {
            const double s = ParseNumber(arg, value());
            if (s <= 0) throw UsageError("--seconds expects a positive number");
            o.Seconds = s;
        } else if (arg == "--data-dir") o.DataDir = value();
        else if (arg == "--shipped-dir") o.ShippedDir = value();
        else if (arg == "--scene") o.Scene = value();
        else if (arg == "--script") o.ScriptFile = value();
        else if (arg == "--report") o.ReportFile = value();
        else if (arg == "--trace") o.TraceFile = value();
        else if (arg == "--screenshot") o.ScreenshotFile = value();
        else if (arg == "--at") {
            const double t = ParseNumber(arg, value());
            if (t < 0) throw UsageError("--at expects a time of zero or more seconds");
            o.ScreenshotAt = t;
        } else if (arg == "--no-vsync") o.VSync = false;
        else throw UsageError("unknown option '" + arg + "'");
    }
    if (o.ScreenshotFile.empty() != !o.ScreenshotAt) throw UsageError("--screenshot and --at go together");
    if (o.Headless && !o.Seconds && o.ScreenshotFile.empty()) throw UsageError("--headless needs --seconds");
    if (o.Seconds && o.ScreenshotAt && *o.ScreenshotAt > *o.Seconds)
        throw UsageError("--at is after the end of the run (--seconds)");
    return o;
}

}  // namespace dv::app
