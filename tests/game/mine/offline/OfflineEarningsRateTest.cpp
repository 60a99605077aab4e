#include "game/mine/offline/OfflineEarningsRate.h"

#include <gtest/gtest.h>

namespace deepvein {
namespace {

using Flow = OfflineEarningsRate::Flow;

// Two workers carrying 100, digging 10 a second (10 s of work), walking 300 at speed 100 (0.3 s each way).
Flow Worked(bool inHasForeman = true) {
    Flow flow;
    flow.Workers = 2;
    flow.Capacity = BigNumber(100);
    flow.Speed = BigNumber(10);
    flow.MoveSpeed = 100;
    flow.WalkDistance = 300;
    flow.HasForeman = inHasForeman;
    return flow;
}

TEST(OfflineEarningsRateTest, ATripIsWholeSecondsOfWorkAndTheWalkBothWays) {
    EXPECT_DOUBLE_EQ(OfflineEarningsRate::TripSeconds(Worked()), 10.6);
    Flow quick = Worked();
    quick.Speed = BigNumber(1000);  // a load under one second's rate still takes a second
    quick.WalkDistance = 0;         // and a walk at least 0.1 s
    EXPECT_DOUBLE_EQ(OfflineEarningsRate::TripSeconds(quick), 1.2);
}

TEST(OfflineEarningsRateTest, AFacilityEarnsOnlyWithAForemanAndForPositiveTime) {
    struct Case {
        Flow Facility;
        double Seconds;
        BigNumber Expected;
    };
    const Case cases[] = {
        {Worked(), 10.6, BigNumber(200)},    // one trip of both workers
        {Worked(), 106, BigNumber(2000)},    // ten trips
        {Worked(), 5.3, BigNumber(100)},     // half a trip counts its share
        {Worked(false), 106, BigNumber(0)},  // nobody sends workers without a foreman
        {Worked(), 0, BigNumber(0)},        {Worked(), -60, BigNumber(0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfflineEarningsRate::Amount(c.Facility, c.Seconds), c.Expected)
            << c.Seconds << " s, foreman " << c.Facility.HasForeman;
}

TEST(OfflineEarningsRateTest, TheSlowestStageLimitsWhatIsSold) {
    Flow elevator = Worked();
    elevator.Workers = 1;  // half the shafts' flow of one shaft
    const Flow warehouse = Worked();
    // Two shafts dig 4000 in 106 s; the elevator carries 1000; the warehouse could sell 2000.
    EXPECT_EQ(OfflineEarningsRate::MineAmount({Worked(), Worked()}, elevator, warehouse, 106),
              BigNumber(1000));
    // A shaft without a foreman adds nothing; the elevator without one stops everything.
    EXPECT_EQ(OfflineEarningsRate::MineAmount({Worked(false)}, warehouse, warehouse, 106), BigNumber(0));
    EXPECT_EQ(OfflineEarningsRate::MineAmount({Worked()}, Worked(false), warehouse, 106), BigNumber(0));
    EXPECT_EQ(OfflineEarningsRate::MineAmount({}, warehouse, warehouse, 106), BigNumber(0));
}

}  // namespace
}  // namespace deepvein
