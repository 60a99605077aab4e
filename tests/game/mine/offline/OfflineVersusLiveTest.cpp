// Time away pays what the same mine sells live: a mine whose foremen run it alone is
// played for an hour on the simulated clock, and the offline amount of its saved state
// must come within 2 % of the gold its warehouse sold.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Screen.h"
#include "game/mine/offline/OfflineEarningsRate.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {
using test::Row;

struct LiveCase {
    const char* Name;
    int Shafts;
    Row Shaft, Elevator, Warehouse;
};

void PrintTo(const LiveCase& inCase, std::ostream* outStream) {
    *outStream << inCase.Name;
}

class OfflineVersusLiveTest : public test::MineSceneTest, public ::testing::WithParamInterface<LiveCase> {};

double AsDouble(const BigNumber& inValue) {
    return std::stod(inValue.ToPlainString());
}

// Walking speeds as slow as the first levels', so the walks, and the elevator's longer trip to
// deeper shafts, weigh in the hour.
Row Crew(int inCnt, const char* inCapacity, const char* inMining, const char* inTransport) {
    Row row;
    row.Cnt = inCnt;
    row.Capacity = inCapacity;
    row.MiningSpeed = inMining;
    row.TransportSpeed = inTransport;
    row.MoveSpeed = 12;
    return row;
}

TEST_P(OfflineVersusLiveTest, AnHourAwayPaysWhatTheForemensMineSellsInAnHourLive) {
    const LiveCase& c = GetParam();
    Statics(c.Shaft, c.Elevator, c.Warehouse);
    SaveShafts(c.Shafts);
    HireAll(c.Shafts);
    dv::Screen::SetWatched(false);  // nobody watches an absence; the trips run the same
    OpenMine();
    const BigNumber offline = OfflineEarningsRate::ForSavedMine(3600);
    const BigNumber before = Facade()->GetCurrentGold();
    const double until = dv::Time::GameTime() + 3600;
    while (dv::Time::GameTime() < until) Frames(600);
    const double live = AsDouble(Facade()->GetCurrentGold() - before);
    ASSERT_GT(live, 0) << "the foremen's mine sells";
    std::cout << "[ figures  ] " << c.Name << ": live " << live << ", offline " << AsDouble(offline) << "\n";
    EXPECT_NEAR(AsDouble(offline), live, live * 0.02);
}

INSTANTIATE_TEST_SUITE_P(Mines, OfflineVersusLiveTest,
                         ::testing::Values(
                             // The shaft is the slowest stage.
                             LiveCase{"OneShaftThreeForemen", 1, Crew(2, "60", "12", "100"),
                                      Crew(1, "400", "100", "100"), Crew(2, "200", "50", "50")},
                             // Five shafts dig more than the elevator can lift from the bottom of the column.
                             LiveCase{"FiveShaftsSevenForemen", 5, Crew(2, "60", "12", "100"),
                                      Crew(1, "400", "100", "100"), Crew(2, "200", "50", "50")}),
                         [](const auto& inInfo) { return std::string(inInfo.param.Name); });

}  // namespace
}  // namespace deepvein
