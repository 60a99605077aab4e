/*
 * Checks LocalTicks::Now under several time zones by comparing it with UTC time plus the zone's
 * offset. ZoneGuard changes the zone of the whole process and restores it when it goes out of
 * scope.
 */
#include "game/data/LocalTicks.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>

namespace deepvein {
namespace {

// Ticks of 1970-01-01 00:00 counted from 0001-01-01.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

// Runs the test body under a time zone, then puts the old one back.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* inZone) {
        // The old value is copied because setenv may invalidate the pointer; no value means the
        // variable is unset again later.
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", inZone, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    std::optional<std::string> _old;
};

std::int64_t UtcTicksNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds, hence the division.
    return UNIX_EPOCH_TICKS + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

TEST(LocalTicksTest, CountsFromYearOneOnTheLocalClock) {
    struct Case {
        const char* Zone;
        std::int64_t OffsetSeconds;
    };
    // The sign in these zone texts is reversed: JST-9 lies nine hours ahead of UTC.
    for (const Case c :
         {Case{"UTC0", 0}, Case{"JST-9", 9 * 3600}, Case{"EST5", -5 * 3600}, Case{"IST-5:30", 19800}}) {
        ZoneGuard zone(c.Zone);
        const std::int64_t expected = UtcTicksNow() + c.OffsetSeconds * LocalTicks::TICKS_PER_SECOND;
        const std::int64_t local = LocalTicks::Now();
        // The two clocks are read one after the other, so they may differ slightly.
        EXPECT_LT(std::llabs(local - expected), LocalTicks::TICKS_PER_SECOND) << c.Zone;
    }
    // Later calls never go back within a zone.
    ZoneGuard zone("UTC0");
    const std::int64_t first = LocalTicks::Now();
    EXPECT_GE(LocalTicks::Now(), first);
    EXPECT_LT(first, LocalTicks::MAX_TICKS);
}

}  // namespace
}  // namespace deepvein
