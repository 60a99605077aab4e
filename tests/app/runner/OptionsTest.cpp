/*
 * Checks how a run's settings are read from text, both a moment given to --now and a page's query
 * string. Query strings go through PageArguments and then ParseOptions, so those cases cover the
 * two steps joined. Accepted input is compared value by value, and refused input must raise a
 * UsageError whose message names what was wrong.
 */
#include "app/runner/Options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace dv::app {
namespace {

using namespace std::chrono;

struct TimeCase {
    // For a refused time, Expected stays {} and is not read.
    const char* Text;
    bool Accepted;
    system_clock::time_point Expected;
};

// The clock of a run counts nanoseconds: a year it cannot hold must be a usage error,
// not a moment that wrapped around.
TEST(OptionsTest, NowTimesAreReadInsideTheYearsTheClockHolds) {
    // The offset is taken off to reach UTC, so 10:00:00.5 at +09:00 is 01:00:00.5. The accepted
    // edges are the epoch itself and the last nanosecond of 2199; 1969 and 2200 lie just outside
    // them.
    const TimeCase cases[] = {
        {"1970-01-01T00:00:00Z", true, system_clock::time_point{}},
        {"2026-12-30T10:00:00.5+09:00", true,
         time_point_cast<system_clock::duration>(sys_days(2026y / 12 / 30) + 1h + 500ms)},
        {"2199-12-31T23:59:59.999999999Z", true,
         time_point_cast<system_clock::duration>(sys_days(2199y / 12 / 31) + 23h + 59min + 59s) +
             999999999ns},
        {"1969-12-31T23:59:59Z", false, {}},
        {"2200-01-01T00:00:00Z", false, {}},
        {"2263-01-01T00:00:00Z", false, {}},
        {"9999-12-31T23:59:59Z", false, {}},
        {"0000-01-01T00:00:00+14:00", false, {}},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.Text);
        if (c.Accepted) {
            EXPECT_EQ(ParseUtcTime("--now", c.Text), c.Expected);
        } else {
            // Only a UsageError counts as a refusal. A normal return runs on to ADD_FAILURE, and
            // an exception of another type leaves the try and fails the test.
            try {
                (void)ParseUtcTime("--now", c.Text);
                ADD_FAILURE() << "accepted";
            } catch (const UsageError& e) {
                EXPECT_NE(std::string(e.what()).find("--now expects a year from 1970 to 2199"),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}

// A page's address reaches the runner as the same options a command line gives, and the page's
// own parameters (tokens for the bridge) never become options.
TEST(OptionsTest, PageAddressesGiveTheRunnersOptions) {
    struct PageCase {
        const char* Query;
        bool Autoplay;
        // Empty when the page gives no seed, which differs from seed 0.
        std::optional<std::uint32_t> Seed;
        const char* Scene;
        const char* Trace;
    };
    // %53 is the escape for S, so Title%53cene must arrive as TitleScene. 4294967295 is the
    // largest value 32 bits hold, and trace=console becomes the trace file "-".
    const PageCase cases[] = {
        {"", false, std::nullopt, "", ""},
        {"autoplay=1&seed=7&scene=InGameScene&trace=console", true, 7u, "InGameScene", "-"},
        {"token=abc&autoplay=0&deploy=2", false, std::nullopt, "", ""},
        {"scene=Title%53cene&seed=4294967295", false, 4294967295u, "TitleScene", ""},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.Query);
        const RunOptions options = ParseOptions(PageArguments(c.Query));
        EXPECT_EQ(options.Autoplay, c.Autoplay);
        EXPECT_EQ(options.Seed, c.Seed);
        EXPECT_EQ(options.Scene, c.Scene);
        EXPECT_EQ(options.TraceFile, c.Trace);
        EXPECT_FALSE(options.Headless);
    }
}

TEST(OptionsTest, PageAddressesWithValuesTheRunnerCannotTakeAreRefused) {
    // The first two messages speak of the page's own parameters, the others of the options these
    // turn into.
    const std::pair<const char*, const char*> cases[] = {
        {"autoplay=yes", "autoplay= is 1 or 0"},      {"trace=trace.jsonl", "trace= can only be console"},
        {"seed=-1", "--seed expects a whole number"}, {"seed=", "--seed expects a whole number"},
        {"scene=", "--scene needs a value"},
    };
    for (const auto& [query, message] : cases) {
        SCOPED_TRACE(query);
        try {
            (void)ParseOptions(PageArguments(query));
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace dv::app
