#include "app/runner/Options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace dv::app {
namespace {

using namespace std::chrono;

struct TimeCase {
    const char* Text;
    bool Accepted;
    system_clock::time_point Expected;
};

// The clock of a run counts nanoseconds: a year it cannot hold must be a usage error,
// not a moment that wrapped around.
TEST(OptionsTest, NowTimesAreReadInsideTheYearsTheClockHolds) {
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

}  // namespace
}  // namespace dv::app
