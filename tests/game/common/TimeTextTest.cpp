/*
 * Checks from one table how TimeText::Remaining turns seconds into countdown text, odd input
 * included.
 */
#include "game/common/TimeText.h"

#include <gtest/gtest.h>

#include <limits>

namespace deepvein {
namespace {

TEST(TimeTextTest, RemainingTimesReadAsMinutesAndSecondsOrHoursFromAnHour) {
    struct Case {
        double Seconds;
        const char* Expected;
    };
    // Rounding up comes before the choice of format: 3599.5 becomes 3600 and reads 1:00:00, not
    // 60:00. Hours run on past 24, and negative or non-finite input reads 0:00.
    const Case cases[] = {
        {237.7, "3:58"},  // a part second still to wait counts whole
        {237.0, "3:57"},
        {0.2, "0:01"},
        {59, "0:59"},
        {60, "1:00"},
        {300, "5:00"},
        {3599.5, "1:00:00"},
        {3600, "1:00:00"},
        {3661, "1:01:01"},
        {26 * 3600 + 3 * 60 + 4, "26:03:04"},
        {0, "0:00"},
        {-5, "0:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        {std::numeric_limits<double>::infinity(), "0:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeText::Remaining(c.Seconds), c.Expected) << c.Seconds;
}

}  // namespace
}  // namespace deepvein
