/*
 * Turns command-line words, or the query of a web address, into one checked RunOptions value, and
 * holds the help text. ParseOptions works in two stages: a loop reads the words one by one and
 * checks values on their own, then a block of tests after it checks how the options fit together,
 * so their order on the line does not matter there. PageArguments comes before that: it rewrites a
 * query as words of the same form, ready for ParseOptions. Bad input leaves by a thrown
 * UsageError, so a caller gets either complete options or none. Nothing is kept between calls.
 */
#include "app/runner/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/CharConv.h"
#include "game/shell/WebGLNavigationBridge.h"

namespace dv::app {
namespace {
// Demands that the number fills the whole text: for "60x" parsing stops at the x, short of the
// end, and throws. The finite test keeps infinities and NaN out, since NaN would slip through
// range checks such as s <= 0 in ParseOptions.
double ParseNumber(const std::string& inOption, const std::string& inText) {
    double value = 0;
    auto [ptr, ec] = dv::FromChars(inText.data(), inText.data() + inText.size(), value);
    if (ec != std::errc() || ptr != inText.data() + inText.size() || !std::isfinite(value))
        throw UsageError(inOption + " expects a number, got '" + inText + "'");
    return value;
}
// Reads exactly inCount digits, so "7" fails where two are wanted and "07" gives 7. ioAt moves on
// success alone; after a failure outValue may hold part of a number and must not be used.
bool ReadDigits(const std::string& inText, std::size_t& ioAt, std::size_t inCount, int& outValue) {
    if (ioAt + inCount > inText.size()) return false;
    outValue = 0;
    for (std::size_t i = 0; i < inCount; ++i) {
        const char c = inText[ioAt + i];
        if (c < '0' || c > '9') return false;
        outValue = outValue * 10 + (c - '0');
    }
    ioAt += inCount;
    return true;
}

// Steps over inChar when it is next and otherwise leaves ioAt in place, so the caller can try
// another reading at the same spot, as ParseUtcTime does with Z and then a sign.
bool Expect(const std::string& inText, std::size_t& ioAt, char inChar) {
    if (ioAt >= inText.size() || inText[ioAt] != inChar) return false;
    ++ioAt;
    return true;
}
}  // namespace

// Moves one cursor, at, through the text from left to right. The shape is checked first, then the
// calendar and clock ranges, then the year's span, and the arithmetic comes last, on values known
// to be in range.
std::chrono::system_clock::time_point ParseUtcTime(const std::string& inOption, const std::string& inText) {
    using namespace std::chrono;
    // Built up front because the checks of shape and range below all throw this same message.
    const UsageError bad(inOption + " expects a UTC time like 2026-12-30T10:00:00Z, got '" + inText + "'");
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The || chain stops at the first mismatch, so the order of the calls is the order of the
    // fields in the text, and the cursor is right for each call.
    if (!ReadDigits(inText, at, 4, year) || !Expect(inText, at, '-') || !ReadDigits(inText, at, 2, month) ||
        !Expect(inText, at, '-') || !ReadDigits(inText, at, 2, day) || !Expect(inText, at, 'T') ||
        !ReadDigits(inText, at, 2, hour) || !Expect(inText, at, ':') || !ReadDigits(inText, at, 2, minute) ||
        !Expect(inText, at, ':') || !ReadDigits(inText, at, 2, second))
        throw bad;
    nanoseconds fraction{0};
    if (at < inText.size() && inText[at] == '.') {
        ++at;
        // The nanoseconds one unit of the first decimal is worth; it shrinks tenfold per digit.
        // For ".25" the sum is 2 * 100000000 + 5 * 10000000 = 250000000 ns, a quarter of a second.
        // After nine digits the scale is 0, so a longer run of digits cannot overflow the sum
        // before it is refused.
        long long scale = 100'000'000;
        const std::size_t first = at;
        for (; at < inText.size() && inText[at] >= '0' && inText[at] <= '9'; ++at, scale /= 10)
            fraction += nanoseconds((inText[at] - '0') * scale);
        // A point needs one to nine digits after it: "10:00:00." is refused, and so is anything
        // finer than a nanosecond.
        if (at == first || at - first > 9) throw bad;
    }
    minutes offset{0};
    // The empty body is deliberate: Expect has already stepped over the Z, and the offset stays
    // zero.
    if (Expect(inText, at, 'Z')) {
    } else if (at < inText.size() && (inText[at] == '+' || inText[at] == '-')) {
        const int sign = inText[at++] == '+' ? 1 : -1;
        int oh = 0, om = 0;
        if (!ReadDigits(inText, at, 2, oh) || !Expect(inText, at, ':') || !ReadDigits(inText, at, 2, om) ||
            oh > 14 || om > 59)
            throw bad;
        // The sign covers hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210
        // minutes.
        offset = minutes(sign * (oh * 60 + om));
    } else {
        throw bad;
    }
    // The zone must end the text, so "10:00:00Zx" fails here.
    if (at != inText.size()) throw bad;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // ReadDigits lets any two digits through, so month 13 or hour 99 gets this far. date.ok() also
    // knows month lengths and leap years: 2026-02-29 is refused. A leap second written as 60 is
    // refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) throw bad;
    // The system clock counts nanoseconds and ends in 2262: a year outside the game's own
    // span would overflow it, here or once game time is added.
    if (year < FIRST_NOW_YEAR || year > LAST_NOW_YEAR)
        throw UsageError(inOption + " expects a year from " + std::to_string(FIRST_NOW_YEAR) + " to " +
                         std::to_string(LAST_NOW_YEAR) + ", got '" + inText + "'");
    const auto local = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    // The offset says how far the zone is ahead of UTC, so it is taken away: 10:00:00+09:00
    // becomes 01:00:00 UTC. The cast drops whatever part of the fraction is finer than the system
    // clock's own tick.
    return time_point_cast<system_clock::duration>(local - offset + fraction);
}

// The defaults quoted here are typed by hand: 60 frames a second and 540x960 repeat the initial
// values in RunOptions, so a change there needs one here as well.
std::string UsageText() {
    return "usage: deepvein [options]\n"
           "  --headless          no window and no audio; a simulated clock (needs --seconds)\n"
           "  --fps N             frames per second of game time (default 60)\n"
           "  --fast-forward      headless: frames of a third of a second, one physics step\n"
           "                      each, and nothing on screen (no pictures, no ore); foremen\n"
           "                      earn what they earn at 60 fps, taps and purchases wait for\n"
           "                      the next frame\n"
           "  --seconds S         run S seconds of game time, then quit as the platform would\n"
           "  --data-dir DIR      the persistent data folder (saves)\n"
           "  --shipped-dir DIR   the read-only shipped data folder (default: the built content)\n"
           "  --scene NAME        open this scene first\n"
           "  --script FILE       timed actions, one per line: TIME ACTION [ARGS...]\n"
           "  --report FILE|-     write a JSON report at exit\n"
           "  --trace FILE|-      write one JSON event per line while running\n"
           "  --screenshot FILE   write a PNG of the frame drawn at the time given by --at\n"
           "                      (headless: drawn offscreen; without --seconds the run ends there)\n"
           "  --at T              game time of the screenshot and of the dump, seconds\n"
           "  --ui-dump FILE      write every interface element and world label drawn at the\n"
           "                      time given by --at as JSON: path, kind, text, font size in\n"
           "                      screen pixels, rectangle (origin bottom left), colour, the\n"
           "                      colour behind it and whether it can be tapped\n"
           "  --size WxH          screen size of the window, screenshot and dump (default 540x960)\n"
           "  --no-vsync          do not wait for the display's refresh when presenting\n"
           "  --now TIME          headless: the UTC date and time the run starts at, such as\n"
           "                      2026-12-30T10:00:00Z (default: now); it advances with game time\n"
           "  --seed N            seed of the game's random numbers, 0 to 4294967295 (default:\n"
           "                      1 headless, fresh in a window); same seed, same run\n"
           "  --autoplay          the game plays itself, as a sensible player would\n"
           "  --timings FILE|-    write the wall-clock time (microseconds since 1970) of each\n"
           "                      scene's first frame on screen and of the end of the frame\n"
           "                      loop, one JSON line each, for timing start-up and shutdown\n"
           "  --quit-when-shown   quit once the scene asked for by --scene is on screen\n"
           "  --help              this text\n";
}

// Expects the arguments without the program's name. An option given twice keeps its last value.
// --help does not cut parsing short: an unknown option or a clash elsewhere on the line still
// throws.
RunOptions ParseOptions(const std::vector<std::string>& inArgs) {
    RunOptions o;
    // Fps alone cannot tell an explicit "--fps 60" from the default 60, and --fast-forward has to
    // refuse the former.
    bool fpsGiven = false;
    for (std::size_t i = 0; i < inArgs.size(); ++i) {
        const std::string& arg = inArgs[i];
        // Takes the next word and moves i onto it, so the loop's own ++i lands on the following
        // option. The word is taken whatever it looks like: "--scene --headless" asks for a scene
        // named "--headless". arg still refers to the option itself, so messages name the right
        // one.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= inArgs.size()) throw UsageError(arg + " needs a value");
            return inArgs[++i];
        };
        // An empty name (an unset shell variable) would silently mean the default or nothing at all.
        auto name = [&]() -> const std::string& {
            const std::string& text = value();
            if (text.empty()) throw UsageError(arg + " needs a value, got an empty one");
            return text;
        };
        if (arg == "--headless")
            o.Headless = true;
        else if (arg == "--fast-forward")
            o.FastForward = true;
        else if (arg == "--autoplay")
            o.Autoplay = true;
        else if (arg == "--quit-when-shown")
            o.QuitWhenShown = true;
        else if (arg == "--timings")
            o.TimingsFile = name();
        else if (arg == "--help" || arg == "-h")
            o.Help = true;
        else if (arg == "--fps") {
            const double fps = ParseNumber(arg, value());
            // The range is tested before the cast to int, and zero must not pass because the
            // runner computes the frame step as 1.0 / Fps. A fraction such as 59.94 differs from
            // its floor and is refused.
            if (fps < 1 || fps > 1000 || fps != std::floor(fps))
                throw UsageError("--fps expects a whole number from 1 to 1000");
            o.Fps = static_cast<int>(fps);
            fpsGiven = true;
        } else if (arg == "--seconds") {
            const double s = ParseNumber(arg, value());
            if (s <= 0) throw UsageError("--seconds expects a positive number");
            o.Seconds = s;
        } else if (arg == "--data-dir")
            o.DataDir = name();
        else if (arg == "--shipped-dir")
            o.ShippedDir = name();
        else if (arg == "--scene")
            o.Scene = name();
        else if (arg == "--script")
            o.ScriptFile = name();
        else if (arg == "--report")
            o.ReportFile = name();
        else if (arg == "--trace")
            o.TraceFile = name();
        else if (arg == "--screenshot")
            o.ScreenshotFile = name();
        else if (arg == "--at") {
            const double t = ParseNumber(arg, value());
            if (t < 0) throw UsageError("--at expects a time of zero or more seconds");
            o.ScreenshotAt = t;
        } else if (arg == "--ui-dump")
            o.UiDumpFile = name();
        else if (arg == "--size") {
            const std::string& text = value();
            // The split is at the first x: "540x960" gives "540" and "960". In "540x960x2" the
            // second part is "960x2", which is not a whole number, so it is refused.
            const std::size_t x = text.find('x');
            int w = 0, h = 0;
            auto whole = [](std::string_view inPart, int& outValue) {
                auto [ptr, ec] = std::from_chars(inPart.data(), inPart.data() + inPart.size(), outValue);
                return !inPart.empty() && ec == std::errc() && ptr == inPart.data() + inPart.size();
            };
            // The missing-x test has to come first, as the two substr calls rely on a real
            // position. Sizes are compared once both parts have parsed; a negative side parses as
            // an int and is then caught by the minimum.
            if (x == std::string::npos || !whole(std::string_view(text).substr(0, x), w) ||
                !whole(std::string_view(text).substr(x + 1), h) || w < MIN_SCREEN_SIDE ||
                h < MIN_SCREEN_SIDE || w > MAX_SCREEN_SIDE || h > MAX_SCREEN_SIDE)
                throw UsageError("--size expects WIDTHxHEIGHT, each " + std::to_string(MIN_SCREEN_SIDE) +
                                 " to " + std::to_string(MAX_SCREEN_SIDE) + " pixels, got '" + text + "'");
            o.Width = w;
            o.Height = h;
        } else if (arg == "--no-vsync")
            o.VSync = false;
        else if (arg == "--now")
            o.Now = ParseUtcTime(arg, value());
        else if (arg == "--seed") {
            const std::string& text = value();
            std::uint32_t seed = 0;
            // Parsing straight into 32 unsigned bits does the range check: 4294967296 reports out
            // of range, and "-1" fails because an unsigned parse takes no minus sign.
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
                throw UsageError("--seed expects a whole number from 0 to 4294967295, got '" + text + "'");
            o.Seed = seed;
        } else
            throw UsageError("unknown option '" + arg + "'");
    }
    const bool pictured = !o.ScreenshotFile.empty() || !o.UiDumpFile.empty();
    // Both or neither: this throws when just one side is present. The runner dereferences
    // ScreenshotAt whenever a picture file is named, and relies on this test for it.
    if (pictured != o.ScreenshotAt.has_value())
        throw UsageError("--at goes with --screenshot or --ui-dump, and they with it");
    // Without the first condition, two absent names, both empty, would count as the same file.
    if (!o.ScreenshotFile.empty() && o.ScreenshotFile == o.UiDumpFile)
        throw UsageError("--screenshot and --ui-dump name the same file");
    // The runner quits when the scene shown equals Scene, so that name must be given for the
    // comparison to work.
    if (o.QuitWhenShown && o.Scene.empty()) throw UsageError("--quit-when-shown needs --scene");
    // A headless run has no window to close, so something must end it: a length, a picture being
    // taken, or the wanted scene being shown.
    if (o.Headless && !o.Seconds && !pictured && !o.QuitWhenShown)
        throw UsageError("--headless needs --seconds");
    if (o.Now && !o.Headless) throw UsageError("--now needs --headless: a window runs on the real clock");
    if (o.FastForward) {
        if (!o.Headless) throw UsageError("--fast-forward needs --headless: a window runs on the real clock");
        if (fpsGiven) throw UsageError("--fast-forward sets the frame rate itself; leave out --fps");
        if (pictured)
            throw UsageError(
                "--fast-forward shows nothing worth a picture; leave out --screenshot and --ui-dump");
        // Set after the loop, so it holds wherever --fast-forward stood on the line. At 3 frames a
        // second the runner's step becomes a third of a second.
        o.Fps = FAST_FORWARD_FPS;
    }
    // Equal times pass: "--seconds 5 --at 5" asks for a picture at the very end of the run.
    if (o.Seconds && o.ScreenshotAt && *o.ScreenshotAt > *o.Seconds)
        throw UsageError("--at is after the end of the run (--seconds)");
    return o;
}

// Each value becomes a word of its own, so "autoplay=1&seed=7" gives "--autoplay", "--seed", "7",
// and spaces or dashes inside a value cannot turn into further options. An empty seed or scene is
// passed on as an empty word, which ParseOptions refuses.
std::vector<std::string> PageArguments(const std::string& inQuery) {
    const auto parameters = deepvein::WebGLNavigationBridge::ParseQueryString(inQuery);
    std::vector<std::string> args;
    // Null means the key is absent, which differs from a key with an empty value. The pointer
    // leads into parameters and is good until this function returns.
    auto given = [&](const char* inKey) -> const std::string* {
        const auto found = parameters.find(inKey);
        return found == parameters.end() ? nullptr : &found->second;
    };
    if (const std::string* autoplay = given("autoplay")) {
        // "0" is accepted and adds nothing, the same as leaving the parameter out.
        if (*autoplay == "1")
            args.push_back("--autoplay");
        else if (*autoplay != "0")
            throw UsageError("autoplay= is 1 or 0, not '" + *autoplay + "'");
    }
    if (const std::string* seed = given("seed")) args.insert(args.end(), {"--seed", *seed});
    if (const std::string* scene = given("scene")) args.insert(args.end(), {"--scene", *scene});
    if (const std::string* trace = given("trace")) {
        if (*trace != "console") throw UsageError("trace= can only be console, not '" + *trace + "'");
        // "-" is the runner's name for standard output.
        args.insert(args.end(), {"--trace", "-"});
    }
    return args;
}

}  // namespace dv::app
