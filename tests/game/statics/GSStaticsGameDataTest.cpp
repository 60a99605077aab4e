// The current shaft step comes from the game data when no other source is installed.
#include <gtest/gtest.h>

#include "game/statics/GSStatics.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

class GSStaticsGameDataTest : public test::GameDataFacadeTest {
protected:
    GSStaticsGameDataTest() {
        // The null callback is accepted, since nothing here waits for the end of the parse. Step 3
        // is the last row, which gives the final check its edge.
        GSStatics::Instance()->Parse(Json::parse(R"({"data":{"step_unlock":{"data":[
            {"step":1,"shaft_unlock_cost":"0"},{"step":2,"shaft_unlock_cost":"500"},
            {"step":3,"shaft_unlock_cost":"7000"}]}}})"),
                                     true, nullptr);
    }
};

TEST_F(GSStaticsGameDataTest, TheNextShaftPriceFollowsTheShaftsOfTheMap) {
    GSStatics* statics = GSStatics::Instance();
    // With no facade made yet the current step counts as 1, so the next row is step 2 at 500.
    EXPECT_EQ(statics->GetNextStepUnlockStatic()->shaft_unlock_cost, BigNumber(500))
        << "no game data: step 1";
    GameDataManager* facade = MakeFacade();
    while (facade->GetCurrentShaftStep(GSStatics::MAP_ID) < 2) facade->AddShaft(GSStatics::MAP_ID);
    EXPECT_EQ(statics->GetStepUnlockStatic()->step, 2);
    EXPECT_EQ(statics->GetNextStepUnlockStatic()->shaft_unlock_cost, BigNumber(7000));
    facade->AddShaft(GSStatics::MAP_ID);
    EXPECT_EQ(statics->GetStepUnlockStatic()->step, 3);
    // The third shaft makes the next step 4, which has no row, so callers must test the pointer
    // before reading a cost.
    EXPECT_EQ(statics->GetNextStepUnlockStatic(), nullptr) << "no row past the last step";
}

}  // namespace
}  // namespace deepvein
