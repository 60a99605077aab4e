// Gold moves only at the moments the miners' trips say: into a shaft when a miner's load
// reaches its storage, into the elevator when the operator's unload ends, to the player
// when a warehouse worker's unload ends. Work times are whole seconds of load / rate.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/Screen.h"
#include "game/mine/miners/ElevatorMiner.h"
#include "game/mine/miners/ShaftMiner.h"
#include "game/mine/miners/WarehouseMiner.h"
#include "game/mine/ore/OrePoolManager.h"
#include "game/mine/ore/OreStorage.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {
using test::Row;

// Fixture for the gold tests. It adds only miner lookup to MineSceneTest; each test sets its rows
// and saved shafts first, then opens the mine, then starts a trip by a tap or a foreman.
class GoldFlowTest : public test::MineSceneTest {
protected:
    // Looks only at the facility's first miner and gives null for a missing facility, an empty
    // miner list or a miner of another type, so callers assert the result before using it.
    template <class T>
    T* FirstMiner(BaseFacility* inFacility) {
        return inFacility && !inFacility->Miners().empty()
                   ? dynamic_cast<T*>(inFacility->Miners().front().Get())
                   : nullptr;
    }
};

// Ore only pictures the gold: where no one watches, none is made and every trip runs the same.
struct DigCase {
    const char* Name;
    const char* MiningSpeed;
    // Left empty, the miner is started by a tap and works at the plain rate.
    std::optional<EForemanBoostType> Boost;  // an active Junior's, when set
    // The whole seconds of load over rate, with the fraction dropped: 100 / 30 gives 3, and 100 /
    // 150 gives 0.
    float Seconds;
    bool Watched = true;
    // What the miner carries back, and so what the shaft gains. Only the load boost changes it,
    // from 100 to 300.
    int Load = 100;
};

class DigTimeTest : public GoldFlowTest, public ::testing::WithParamInterface<DigCase> {};

// Follows one trip through its states: the load is complete when Returning begins, the shaft still
// holds nothing then, and the whole load moves from miner to shaft in one go.
TEST_P(DigTimeTest, ADigTakesTheLoadOverTheRateInWholeSecondsAndTheShaftGetsTheLoadOnTheWayBack) {
    const DigCase& c = GetParam();
    {
        Row shaft;
        shaft.MiningSpeed = c.MiningSpeed;
        Statics(shaft, Row{}, Row{});
        SaveShafts(1);
        dv::Screen::SetWatched(c.Watched);
        OpenMine();
        Shaft* first = ShaftAt(1);
        auto* miner = FirstMiner<ShaftMiner>(first);
        ASSERT_NE(miner, nullptr);
        double digBegan = -1;
        // The start is caught from the state event because a dig of 0 seconds could begin and end
        // between two polls. Only the first dig is kept; -1 means none has begun.
        miner->OnStateChanged.Add([&](MinerState inState) {
            if (inState == MinerState::Digging && digBegan < 0) digBegan = dv::Time::UnscaledTime();
        });
        // An assigned foreman sets the miner off without a tap. The boost has to be active before
        // the dig, or the plain rate would apply and the boosted seconds and loads would not come
        // out.
        if (c.Boost) {
            first->AssignForeman(EForemanRank::Junior, *c.Boost, 1);
            first->ActivateForeman();
            ASSERT_TRUE(first->HasActiveForeman());
        } else {
            first->OnClick();
        }
        ASSERT_TRUE(RunUntil([&] { return miner->CurrentState() == MinerState::Returning; }));
        ASSERT_GE(digBegan, 0) << "the miner dug";
        EXPECT_EQ(miner->DigTime(), c.Seconds);
        EXPECT_EQ(miner->CurrentGold, BigNumber(c.Load)) << "a full load";
        // Frames are discrete, so the measured time may be off by two frames at 60 a second.
        EXPECT_NEAR(dv::Time::UnscaledTime() - digBegan, c.Seconds, 2.0 / 60.0);
        EXPECT_TRUE(first->Data()->Gold.IsZero()) << "nothing reaches the shaft while the miner walks back";
        // Stops at the first gold seen, so a foreman's next trip cannot add a second load before
        // the amount is compared.
        ASSERT_TRUE(RunUntil([&] { return !first->Data()->Gold.IsZero(); }));
        EXPECT_EQ(first->Data()->Gold, BigNumber(c.Load));
        EXPECT_TRUE(miner->CurrentGold.IsZero());
        // The second number of the pool info is the ore now lent out. It must be zero in an
        // unwatched mine even though the gold has arrived.
        const int lent = OrePoolManager::Instance()->GetPoolInfo().second;
        if (c.Watched)
            EXPECT_GT(lent, 0) << "the load lies in the shaft's pile";
        else
            EXPECT_EQ(lent, 0) << "no ore where no one looks";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, DigTimeTest,
    ::testing::Values(
        DigCase{"capacity 100 at 30 a second", "30", std::nullopt, 3},
        DigCase{"a rate above the load", "150", std::nullopt, 0},
        DigCase{"a Junior's mining boost: 100 over 90", "30", EForemanBoostType::MiningSpeedBoost, 1},
        DigCase{"a Junior's load boost: 300 at 30", "30", EForemanBoostType::LoadExpansion, 10, true, 300},
        DigCase{"a walking boost leaves the load", "30", EForemanBoostType::WalkingSpeedBoost, 3},
        DigCase{"unwatched, 100 at 30", "30", std::nullopt, 3, false},
        DigCase{"unwatched, a rate above the load", "150", std::nullopt, 0, false}),
    [](const auto& inInfo) {
        // Test names must be unique and hold only letters, digits and underscores, so they are
        // built from boost, speed and watching: "MiningBoost30", "Plain150Unwatched".
        const auto& c = inInfo.param;
        const char* boost = !c.Boost                                          ? "Plain"
                            : *c.Boost == EForemanBoostType::MiningSpeedBoost ? "MiningBoost"
                            : *c.Boost == EForemanBoostType::LoadExpansion    ? "LoadBoost"
                                                                              : "WalkBoost";
        return std::string(boost) + c.MiningSpeed + (c.Watched ? "" : "Unwatched");
    });

// A tapped trip calls at the empty first shaft too. With room for 200 and shafts holding 0, 50 and
// 500, it takes 0, 50 and then the 150 that still fits, leaving 350 in the third.
TEST_F(GoldFlowTest, ATappedElevatorTripStopsAtEveryOpenShaftAndComesBackFull) {
    Row elevator;
    elevator.Capacity = "200";
    elevator.TransportSpeed = "100";
    Statics(Row{}, elevator, Row{});
    SaveShafts(3, {0, 50, 500});
    OpenMine();
    // The amounts below count on the saved gold changing only through the elevator, so the shafts'
    // own routines are halted before the trip.
    for (int step = 1; step <= 3; ++step) ShaftAt(step)->StopAllRoutines();
    auto* op = dynamic_cast<ElevatorMiner*>(TheElevator()->GetElevatorMiner());
    ASSERT_NE(op, nullptr);
    std::vector<int> stops;
    std::vector<BigNumber> loads;
    BigNumber before;
    // Each load is measured as a difference: the gold held when Collecting begins against the gold
    // held at the next Idle or Returning. The size check allows one load per stop, so a later Idle
    // adds nothing.
    op->OnStateChanged.Add([&](MinerState inState) {
        if (inState == MinerState::Collecting) {
            stops.push_back(op->CurrentShaftIndex());
            before = op->CurrentGold;
        }
        if ((inState == MinerState::Idle || inState == MinerState::Returning) && !stops.empty() &&
            loads.size() < stops.size())
            loads.push_back(op->CurrentGold - before);
    });
    TheElevator()->OnClick();
    ASSERT_TRUE(RunUntil([&] { return op->CurrentState() == MinerState::Returning; }));
    EXPECT_EQ(stops, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(loads, (std::vector<BigNumber>{0, 50, 150}));
    EXPECT_EQ(op->CurrentGold, BigNumber(200)) << "full from the third shaft";
    EXPECT_EQ(ShaftAt(2)->Data()->Gold, BigNumber(0));
    EXPECT_EQ(ShaftAt(3)->Data()->Gold, BigNumber(350));
    EXPECT_TRUE(TheElevator()->Data()->Gold.IsZero()) << "the elevator is credited when the unload ends";
    ASSERT_TRUE(RunUntil([&] { return op->CurrentState() == MinerState::Depositing; }));
    const double began = dv::Time::UnscaledTime();
    ASSERT_TRUE(RunUntil([&] { return op->CurrentState() == MinerState::Idle; }));
    EXPECT_NEAR(dv::Time::UnscaledTime() - began, 2.0, 2.0 / 60.0) << "200 at 100 a second";
    EXPECT_EQ(TheElevator()->Data()->Gold, BigNumber(200));
}

// Unlike a tap, a foreman starts no trip while the shafts are empty, and once shaft 2 holds 50 the
// operator stops there alone. Stops are counted from 0, so shaft 2 is index 1.
TEST_F(GoldFlowTest, AForemansElevatorTripSkipsEmptyShaftsAndWaitsWhileNoShaftHoldsGold) {
    Statics(Row{}, Row{}, Row{});
    SaveShafts(3);
    OpenMine();
    auto* op = dynamic_cast<ElevatorMiner*>(TheElevator()->GetElevatorMiner());
    ASSERT_NE(op, nullptr);
    std::vector<int> stops;
    int trips = 0;
    op->OnStateChanged.Add([&](MinerState inState) {
        if (inState == MinerState::Collecting) stops.push_back(op->CurrentShaftIndex());
        if (inState == MinerState::Moving) ++trips;
    });
    TheElevator()->AssignForeman(EForemanRank::Junior, EForemanBoostType::MiningSpeedBoost, 1);
    // The condition never holds, so this simply lets the mine run for the whole limit, giving the
    // foreman time to start a trip wrongly.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(trips, 0) << "no open shaft holds gold";
    Facade()->CollectFacilityGold(ShaftAt(2)->Data(), BigNumber(50));
    ASSERT_TRUE(RunUntil([&] { return !TheElevator()->Data()->Gold.IsZero(); }, 10));
    EXPECT_EQ(stops, (std::vector<int>{1}));
    EXPECT_EQ(TheElevator()->Data()->Gold, BigNumber(50));
}

struct TakeCase {
    int ElevatorGold;
    // The smaller of the elevator's gold and the worker's capacity of 200: all of 150, but 200 out
    // of 500, which leaves 300.
    int Taken;
    // Set where the load empties the elevator, so that its pile must be gone as well.
    bool WholePile;
    bool Watched = true;
};

class WarehouseTakeTest : public GoldFlowTest, public ::testing::WithParamInterface<TakeCase> {};

// The gold is checked at both ends of the trip: it leaves the elevator as soon as Collecting
// begins, but the player's total stays put until the worker is Idle again.
TEST_P(WarehouseTakeTest, AWorkerTakesWhatFitsAndThePlayersGoldRisesOnlyWhenTheUnloadEnds) {
    const TakeCase& c = GetParam();
    {
        Row warehouse;
        warehouse.Capacity = "200";
        warehouse.TransportSpeed = "100";
        Row elevator;
        elevator.Capacity = "1000";
        Statics(Row{}, elevator, warehouse);
        SaveShafts(1);
        dv::Screen::SetWatched(c.Watched);
        OpenMine();
        Facade()->CollectFacilityGold(TheElevator()->Data(), BigNumber(c.ElevatorGold));
        RunUntil([] { return false; }, 1);  // the elevator's pile shows its gold
        auto* worker = FirstMiner<WarehouseMiner>(TheWarehouse());
        ASSERT_NE(worker, nullptr);
        std::vector<std::pair<MinerState, BigNumber>> goldAtChange;
        BigNumber lastGold = Facade()->GetCurrentGold();
        MinerState state = worker->CurrentState();
        worker->OnStateChanged.Add([&](MinerState inState) { state = inState; });
        TheWarehouse()->OnClick();
        ASSERT_TRUE(RunUntil([&] { return worker->CurrentState() == MinerState::Collecting; }));
        EXPECT_EQ(worker->CurrentGold, BigNumber(c.Taken));
        EXPECT_EQ(TheElevator()->Data()->Gold, BigNumber(c.ElevatorGold - c.Taken))
            << "the elevator's gold drops when loading starts";
        // The condition doubles as a recorder: at each poll it notes a change in the player's gold
        // with the worker's state at that moment. A rise before the unload ended would be stored
        // with an earlier state, and a split payment would leave more than one entry.
        ASSERT_TRUE(RunUntil([&] {
            const BigNumber gold = Facade()->GetCurrentGold();
            if (gold != lastGold) {
                goldAtChange.emplace_back(state, gold);
                lastGold = gold;
            }
            return worker->CurrentState() == MinerState::Idle && !goldAtChange.empty();
        }));
        ASSERT_EQ(goldAtChange.size(), 1u) << "one rise per sale";
        EXPECT_EQ(goldAtChange[0].first, MinerState::Idle) << "in the frame the unload ends";
        EXPECT_EQ(goldAtChange[0].second, BigNumber(c.Taken));
        if (c.WholePile) {
            OreStorage* pile = TheElevator()->_oreStorage.Get();
            ASSERT_NE(pile, nullptr);
            EXPECT_EQ(pile->GetStackCount(), 0)
                << "the load took all of the elevator's gold and its whole pile";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, WarehouseTakeTest,
                         ::testing::Values(TakeCase{150, 150, true}, TakeCase{500, 200, false},
                                           TakeCase{500, 200, false, false}),
                         [](const auto& inInfo) {
                             // The suffix keeps the two cases with 500 gold apart, as names within
                             // a suite must differ.
                             return "Elevator" + std::to_string(inInfo.param.ElevatorGold) +
                                    (inInfo.param.Watched ? "" : "Unwatched");
                         });

// A rate of 0 cannot divide the load, so the dig takes 0 seconds, yet each trip still passes
// through Digging and brings its full 100.
TEST_F(GoldFlowTest, AZeroWorkRateTakesNoTimeAndIsReportedOnce) {
    Row shaft;
    shaft.MiningSpeed = "0";
    Statics(shaft, Row{}, Row{});
    SaveShafts(1);
    OpenMine();
    auto* miner = FirstMiner<ShaftMiner>(ShaftAt(1));
    ASSERT_NE(miner, nullptr);
    int digs = 0;
    miner->OnStateChanged.Add([&](MinerState inState) { digs += inState == MinerState::Digging ? 1 : 0; });
    // Two trips are needed to show that the error is not repeated. The shaft's gold adds up to
    // 100, then 200, and the wait for Idle makes sure the next tap finds the miner ready.
    for (int trip = 1; trip <= 2; ++trip) {
        ShaftAt(1)->OnClick();
        ASSERT_TRUE(RunUntil([&] { return ShaftAt(1)->Data()->Gold == BigNumber(100 * trip); }));
        EXPECT_EQ(digs, trip);
        EXPECT_EQ(miner->DigTime(), 0);
        ASSERT_TRUE(RunUntil([&] { return miner->CurrentState() == MinerState::Idle; }));
    }
    // Counts only error lines carrying the miner's tag, so errors from elsewhere do not affect the
    // result.
    int reports = 0;
    for (const auto& line : Logs.Texts(dv::ELogLevel::Error))
        if (line.find("[BaseMiner]") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace deepvein
