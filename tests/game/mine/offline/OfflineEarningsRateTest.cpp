#include "game/mine/offline/OfflineEarningsRate.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/statics/GSStatics.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

using Crew = OfflineEarningsRate::Crew;
using Mine = OfflineEarningsRate::Mine;

// Walks at this speed take their shortest time (0.1 s), so only the work and the waits count.
constexpr float FAST = 1e6f;

Crew Make(int inWorkers, int inCapacity, int inSpeed, float inMoveSpeed = FAST, bool inForeman = true) {
    return Crew{inWorkers, BigNumber(inCapacity), BigNumber(inSpeed), inMoveSpeed, inForeman};
}

// One miner digs 100 in 10 s (a 10.2 s trip); the elevator and a worker each load and unload 100 in 1 s.
Mine OneDigger() {
    return Mine{{Make(1, 100, 10)}, Make(1, 1000, 100), Make(1, 1000, 100)};
}

TEST(OfflineEarningsRateTest, ALoadIsSoldOnlyOnceItHasPassedEveryStage) {
    // Filed at 10.2 s; the idle operator looks at 11 s and unloads it at 13.2 s; the worker, walking
    // to and fro empty-handed, finds it at 13.3 s and sells it at 15.4 s.
    struct Case {
        double Seconds;
        int Sold;
    };
    const Case cases[] = {{0, 0}, {-60, 0}, {15.3, 0}, {15.5, 100}, {3600, 35200}};
    for (const Case& c : cases)
        EXPECT_EQ(OfflineEarningsRate::Sold(OneDigger(), c.Seconds), BigNumber(c.Sold)) << c.Seconds << " s";
}

TEST(OfflineEarningsRateTest, AFacilityWithoutAForemanStopsTheWholeMine) {
    for (int idle = 0; idle < 3; ++idle) {
        Mine mine = OneDigger();
        Crew& stopped = idle == 0 ? mine.Shafts[0] : idle == 1 ? mine.Elevator : mine.Warehouse;
        stopped.HasForeman = false;
        EXPECT_EQ(OfflineEarningsRate::Sold(mine, 3600), BigNumber(0)) << "idle stage " << idle;
    }
    EXPECT_EQ(OfflineEarningsRate::Sold(Mine{{}, Make(1, 1000, 100), Make(1, 1000, 100)}, 3600), BigNumber(0))
        << "no shaft";
}

TEST(OfflineEarningsRateTest, TheElevatorsTripGrowsWithTheDepthOfTheShaftsItServes) {
    // A slow operator that carries less than the shaft digs: it limits what is sold.
    Mine top{{Make(4, 100, 100)}, Make(1, 100, 100, 12), Make(2, 1000, 1000)};
    Mine deep = top;
    deep.Shafts.insert(deep.Shafts.begin(), 4, Crew{});  // the same crew five shafts down
    const BigNumber atTop = OfflineEarningsRate::Sold(top, 3600);
    const BigNumber atDepth = OfflineEarningsRate::Sold(deep, 3600);
    // Each round trip carries 100: 2 s of work and the ride, 250 units to shaft 1 and 205 more per shaft.
    const double rideTop = 2 * 250 / 12.0 * 0.1, rideDeep = 2 * (250 + 4 * 205) / 12.0 * 0.1;
    EXPECT_NEAR(std::stod(atTop.ToPlainString()), 100 * 3600 / (2 + rideTop), 200);
    EXPECT_NEAR(std::stod(atDepth.ToPlainString()), 100 * 3600 / (2 + rideDeep), 200);
}

TEST(OfflineEarningsRateTest, WarehouseWorkersShareTheElevatorsStock) {
    // The elevator brings far more than one worker can sell; a second worker sells about twice as much.
    Mine one{{Make(6, 1000, 1000)}, Make(1, 100000, 100000), Make(1, 100, 10, 12)};
    Mine two = one;
    two.Warehouse.Workers = 2;
    const double single = std::stod(OfflineEarningsRate::Sold(one, 3600).ToPlainString());
    const double pair = std::stod(OfflineEarningsRate::Sold(two, 3600).ToPlainString());
    EXPECT_NEAR(single, 100 * 3600 / (20 + 2 * 250 / 12.0 * 0.1), 200);
    EXPECT_NEAR(pair, 2 * single, 200);
}

using OfflineCapTest = dv::test::EngineTest;

TEST_F(OfflineCapTest, AnUnusableSystemsValueIsLoggedAndTheDefaultCapHolds) {
    // Tables filled without the loader (as here) can hold what the loader would refuse.
    struct Case {
        std::optional<std::string> Value;
        double Paid;
        bool Logged;
    };
    const Case cases[] = {
        {std::nullopt, 7200, false}, {"3600", 3600, false}, {"0", 0, false},
        {"86400", 86400, false},     {"1e300", 7200, true}, {"-100", 7200, true},
        {"two hours", 7200, true},   {"", 7200, true},
    };
    for (const Case& c : cases) {
        const std::string name = c.Value.value_or("(absent)");
        GSStatics* statics = GSStatics::Instance();
        statics->Systems.clear();
        if (c.Value) statics->Systems["offline_max_seconds"] = *c.Value;
        Logs.Clear();
        EXPECT_EQ(OfflineEarningsRate::PaidSeconds(100000), c.Paid) << name;
        EXPECT_EQ(OfflineEarningsRate::PaidSeconds(60), std::min(60.0, c.Paid)) << name;
        EXPECT_EQ(Logs.Contains(dv::ELogLevel::Error, "[OfflineEarningsRate] offline_max_seconds: " + name),
                  c.Logged)
            << name;
    }
}

}  // namespace
}  // namespace deepvein
