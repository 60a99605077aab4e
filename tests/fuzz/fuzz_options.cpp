// The command line's readers. The input is the arguments, one a line; a run that is
// accepted has sane figures. The whole input is also tried as a --now time, which must
// come back as the same moment when written again.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/runner/Options.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The moment in the reader's own form, in UTC with every digit of the fraction.
std::string Written(std::chrono::system_clock::time_point inTime) {
    using namespace std::chrono;
    const auto day = floor<days>(inTime);
    const year_month_day date(day);
    const hh_mm_ss time(duration_cast<nanoseconds>(inTime - day));
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:09}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize) {
    using namespace deepvein::fuzz;
    const std::string_view text = AsText(inData, inSize);
    std::vector<std::string> args;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        args.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    try {
        const dv::app::RunOptions options = dv::app::ParseOptions(args);
        Check(options.Fps >= 1 && options.Fps <= 1000, "the frame rate is from 1 to 1000");
        if (options.Seconds)
            Check(std::isfinite(*options.Seconds) && *options.Seconds > 0, "seconds are positive");
        if (options.ScreenshotAt)
            Check(std::isfinite(*options.ScreenshotAt) && *options.ScreenshotAt >= 0, "--at is not negative");
    } catch (const dv::app::UsageError&) {
    }
    try {
        const auto moment = dv::app::ParseUtcTime("--now", std::string(text));
        const std::string again = Written(moment);
        Check(dv::app::ParseUtcTime("--now", again) == moment, "a time written again reads the same", again);
    } catch (const dv::app::UsageError&) {
    }
    return 0;
}
