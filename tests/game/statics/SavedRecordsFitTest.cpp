// Saved facility and foreman records fitted to the document the run loaded.
#include "game/statics/SavedRecordsFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "game/statics/GSStatics.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

// Shafts 1 and 2 with levels 1 to 3, an elevator and a warehouse with levels 1 to 2.
class SavedRecordsFitTest : public test::GameDataFacadeTest {
protected:
    // The document is parsed before the facade is made, and both stores are then emptied, so the
    // counts in the tests cover just the records that they save themselves.
    SavedRecordsFitTest() {
        GSStatics::Instance()->Parse(Json::parse(R"({"data":{
            "shaft_upgrade":{"data":[{"id":"s11","step":1,"level":1},{"id":"s12","step":1,"level":2},
              {"id":"s13","step":1,"level":3},{"id":"s21","step":2,"level":1},{"id":"s22","step":2,"level":2},
              {"id":"s23","step":2,"level":3}]},
            "elevator_upgrade":{"data":[{"level":1},{"level":2}]},
            "warehouse_upgrade":{"data":[{"level":1},{"level":2}]}}})"),
                                     true, nullptr);
        Facade = MakeFacade();
        Facilities()->KeepOnly([](const LocalUserFacility&) { return false; });
        Facade->ForemanManager()->KeepOnly([](const LocalUserFacilityForeman&) { return false; });
    }
    FacilityDataManager* Facilities() const { return Facade->FacilityManager(); }
    // Saves whatever it is given, even a step or level that the document lacks. The tests depend
    // on this to get unfit records into the store.
    void Facility(int inMapId, FacilityType inType, int inStep, int inLevel) {
        Facilities()->SaveFacility(
            std::make_shared<LocalUserFacility>(inMapId, inType, inStep, inLevel, BigNumber(7)));
    }
    void Foreman(int inMapId, FacilityType inType, int inStep) {
        Facade->ForemanManager()->SaveForeman(std::make_shared<LocalUserFacilityForeman>(
            inMapId, inType, inStep, EForemanRank::Junior, EForemanBoostType::WalkingSpeedBoost, 1));
    }
    // Counts the error lines since the last Logs.Clear(), so clear the log right before the call
    // under test.
    long ErrorLines() const { return static_cast<long>(Logs.Texts(dv::ELogLevel::Error).size()); }

    GameDataManager* Facade = nullptr;
};

TEST_F(SavedRecordsFitTest, RecordsWithoutAShippedRowAreDroppedWithOneLineForAll) {
    Facility(1, FacilityType::Shaft, 1, 2);
    Facility(1, FacilityType::Elevator, 1, 1);
    Facility(1, FacilityType::Warehouse, 1, 1);
    Foreman(1, FacilityType::Shaft, 1);
    // Steps 3 to 5002 make 5000 records for shafts the document doesn't have. So many are used to
    // show that the log gets one summary line and not one for each record.
    for (int step = 3; step < 5003; ++step) Facility(1, FacilityType::Shaft, step, 1);
    Facility(2, FacilityType::Shaft, 1, 1);     // another map
    Facility(1, FacilityType::None, 1, 1);      // no kind
    Facility(1, FacilityType::Elevator, 2, 1);  // a second elevator
    Foreman(1, FacilityType::Shaft, 40);        // the foreman of a shaft the document lacks
    Logs.Clear();
    const SavedRecordsFitResult result = FitSavedRecords(*Facade, *GSStatics::Instance());
    // The 5000 shafts plus the other map, the kind None and the second elevator: 5000 + 3 = 5003.
    // The first three facilities saved are the ones that stay.
    EXPECT_EQ(result.DroppedFacilities, 5003u);
    EXPECT_EQ(result.DroppedForemen, 1u);
    EXPECT_EQ(result.ClampedLevels, 0u);
    EXPECT_EQ(Facilities()->All().size(), 3u) << "a store holds no more than the document allows";
    EXPECT_EQ(Facade->ForemanManager()->All().size(), 1u);
    // The first record saved is still at the front with its level 2, so dropping others changes
    // neither the order nor the levels of those that fit.
    EXPECT_EQ(Facilities()->All().front()->Level, 2);
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Dropped 5003 facility and 1 foreman records"));
}

TEST_F(SavedRecordsFitTest, LevelsOutsideTheDocumentsAreClampedWithALine) {
    struct Case {
        FacilityType Type;
        int Step;
        int Stored;
        // The level expected after the fit; where it equals Stored, no clamp may be counted and no
        // warning logged.
        int Fitted;
    };
    // Too high a level falls to the last row, so INT_MAX and 4 both become 3 for a shaft, and
    // level 0 rises to the first row, 1. Shaft level 3 and warehouse level 2 sit exactly on the
    // upper edge and must stay.
    const Case cases[] = {
        {FacilityType::Shaft, 1, INT_MAX, 3}, {FacilityType::Shaft, 2, 4, 3},
        {FacilityType::Shaft, 2, 3, 3},       {FacilityType::Elevator, 1, 0, 1},
        {FacilityType::Warehouse, 1, 2, 2},
    };
    for (const Case& c : cases) {
        // Empties the store for each case, because the checks read the front record and expect it
        // to be the sole one.
        Facilities()->KeepOnly([](const LocalUserFacility&) { return false; });
        Facility(1, c.Type, c.Step, c.Stored);
        Logs.Clear();
        const SavedRecordsFitResult result = FitSavedRecords(*Facade, *GSStatics::Instance());
        ASSERT_EQ(Facilities()->All().size(), 1u);
        EXPECT_EQ(Facilities()->All().front()->Level, c.Fitted) << c.Stored;
        EXPECT_EQ(result.ClampedLevels, c.Stored == c.Fitted ? 0u : 1u) << c.Stored;
        // Comparing two booleans covers both directions: a changed level needs its warning, and an
        // unchanged one must not produce any.
        EXPECT_EQ(Logs.Contains(dv::ELogLevel::Warning, "is now " + std::to_string(c.Fitted)),
                  c.Stored != c.Fitted)
            << c.Stored;
        // The level after the clamped one is the next row, or none past the last: no overflow.
        EXPECT_NE(GSStatics::Instance()->GetUpgradeStatic(c.Type, Facilities()->All().front()->Level, c.Step),
                  nullptr);
    }
}

}  // namespace
}  // namespace deepvein
