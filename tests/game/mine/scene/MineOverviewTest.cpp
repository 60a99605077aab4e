// The overview's sums: each stage's rate, the stage that limits the mine, one
// shaft's rate, and the gold made per second over the last minute.
#include "game/mine/scene/MineOverview.h"

#include <gtest/gtest.h>

#include "game/mine/miners/MinerSite.h"
#include "game/mine/miners/WarehouseMiner.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

using Crew = OfflineEarningsRate::Crew;
using Mine = OfflineEarningsRate::Mine;

Crew Make(int inWorkers, int inCapacity, int inSpeed, bool inForeman = true) {
    return Crew{inWorkers, BigNumber(inCapacity), BigNumber(inSpeed), 1e6f, inForeman};
}

TEST(MineOverviewTest, TheSlowestStageLimitsTheMine) {
    const Crew strong = Make(5, 100000, 100000);
    const Crew weak = Make(1, 100, 10);
    struct Case {
        const char* What;
        Mine TheMine;
        EMineStage Limiting;
    };
    for (const Case& c :
         {Case{"weak shafts", Mine{{weak, weak}, strong, strong}, EMineStage::Shafts},
          Case{"a weak elevator", Mine{{strong, strong}, weak, strong}, EMineStage::Elevator},
          Case{"a weak warehouse", Mine{{strong}, strong, weak}, EMineStage::Warehouse},
          // Without foremen the mine sells nothing while nobody taps; the overview still
          // measures what each stage could move, so it still names the slow one.
          Case{"no foremen", Mine{{strong}, Make(1, 100, 10, false), Make(5, 100000, 100000, false)},
               EMineStage::Elevator}}) {
        SCOPED_TRACE(c.What);
        const MineStageRates r = MineOverview::StageRates(c.TheMine);
        EXPECT_EQ(r.Limiting, c.Limiting);
        const BigNumber slowest = BigNumber::Min(r.Shafts, BigNumber::Min(r.Elevator, r.Warehouse));
        EXPECT_GT(slowest, BigNumber(0));
        const BigNumber& named = c.Limiting == EMineStage::Shafts     ? r.Shafts
                                 : c.Limiting == EMineStage::Elevator ? r.Elevator
                                                                      : r.Warehouse;
        EXPECT_EQ(named, slowest);
    }
}

TEST(MineOverviewTest, AShaftsRateIsItsOwnAndMoreShaftsMoveMore) {
    const Crew strong = Make(5, 100000, 100000);
    const Mine mine{{Make(1, 100, 10), Make(2, 100, 10), Make(1, 100, 10)}, strong, strong};
    const BigNumber first = MineOverview::ShaftRate(mine, 0);
    const BigNumber second = MineOverview::ShaftRate(mine, 1);
    EXPECT_GT(first, BigNumber(0));
    EXPECT_GT(second, first);                                   // two miners of the same kind
    EXPECT_EQ(MineOverview::ShaftRate(mine, 3), BigNumber(0));  // no such shaft
    const MineStageRates all = MineOverview::StageRates(mine);
    EXPECT_GT(all.Shafts, second);
    const MineStageRates fewer = MineOverview::StageRates(Mine{{Make(1, 100, 10)}, strong, strong});
    EXPECT_GT(all.Shafts, fewer.Shafts);
}

TEST(MineOverviewTest, RatesBelowOneASecondKeepATenth) {
    struct Case {
        int PerMinute;
        const char* Text;
    };
    for (const Case c : {Case{0, "0.0"}, Case{30, "0.5"}, Case{59, "0.9"}, Case{150, "2.5"},
                         Case{59999, "999.9"}, Case{60000, "1K"}, Case{600000000, "10M"}})
        EXPECT_EQ(MineOverview::PerSecondText(BigNumber(c.PerMinute)), c.Text) << c.PerMinute;
}

class MineSalesMeterTest : public test::GameDataFacadeTest {};

// Only the warehouse's sales count: a reward, a welcome-back payout and spending move the
// gold but sell nothing.
TEST_F(MineSalesMeterTest, SalesOverTheLastMinuteAreAveragedAndOtherGoldIsNoSale) {
    GameDataManager* facade = MakeFacade();
    auto* meter = dv::SceneObject::Create("Meter")->AddComponent<MineSalesMeter>();
    Frames(1);
    for (int second = 0; second < 30; ++second) {
        facade->CollectGold(BigNumber(120));
        WarehouseMiner::Sales().Raise(BigNumber(120));
        Frames(60);
    }
    EXPECT_EQ(meter->PerSecond(), BigNumber(120));  // 30 s of 120 a second
    facade->CollectGold(BigNumber(1000000));        // a reward box, an hour away
    facade->DepositGold(BigNumber(1000));
    Frames(1);
    EXPECT_EQ(meter->PerSecond(), BigNumber(120));
    // A minute later without sales, the old ones have left the window.
    Frames(61 * 60);
    EXPECT_EQ(meter->PerSecond(), BigNumber(0));
    // A meter that is gone hears no more sales.
    dv::SceneObject::Destroy(meter->Owner());
    Frames(1);
    WarehouseMiner::Sales().Raise(BigNumber(5));
    EXPECT_EQ(WarehouseMiner::Sales().Count(), 0u);
}

}  // namespace
}  // namespace deepvein
