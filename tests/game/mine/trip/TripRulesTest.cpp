#include "game/mine/trip/TripRules.h"

#include <gtest/gtest.h>

namespace deepvein {
namespace {

TEST(TripRulesTest, AWalkTakesATenthOfDistanceOverSpeedAndNeverLessThanATenth) {
    struct Case {
        float Distance, Speed, Seconds;
    };
    const Case cases[] = {
        {366, 12, 3.05f},   // a shaft's walk at a slow level
        {250, 100, 0.25f},  //
        {5, 100, 0.1f},     // a step takes the shortest walk
        {0, 100, 0.1f},     //
        {300, 0, 0.1f},     // a standing speed does not stop the miner for ever
        {300, -4, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TripRules::WalkSeconds(c.Distance, c.Speed), c.Seconds)
            << c.Distance << " at " << c.Speed;
}

TEST(TripRulesTest, WorkIsWholeSecondsOfLoadOverRate) {
    struct Case {
        int Load, Rate;
        float Seconds;
    };
    const Case cases[] = {{100, 30, 3}, {100, 150, 0}, {100, 100, 1}, {199, 100, 1}, {0, 7, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TripRules::WorkSeconds(BigNumber(c.Load), BigNumber(c.Rate)), c.Seconds)
            << c.Load << " at " << c.Rate;
}

}  // namespace
}  // namespace deepvein
