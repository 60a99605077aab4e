// The facility and foreman managers: what they store and how they load damaged lists.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/FacilityDataManager.h"
#include "game/data/ForemanDataManager.h"
#include "game/data/JsonDecoderExtensions.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// The tests plant facility and foreman lists in an in-memory store, let a manager load them, and
// check which records survive, how queries answer and what the next save writes. Within a test the
// managers share one key provider and one storage, so what the first saves, a second can load.
// Store and Load open a SecureStore of their own and bypass the managers, which allows damaged
// members to be written and the saved JSON to be inspected. Rejected members are checked through
// the captured log. Foreman tests also run the simulated engine, since boosts and cooldowns are
// measured on its clock.
Json Tagged(const char* inDigits) {
    return Json{{"_type", "BigNumber"}, {"value", inDigits}};
}

class MineRecordManagersTest : public dv::test::EngineTest {
protected:
    // GoogleTest builds a new fixture object for each test, so entries left in the storage never
    // reach the next one.
    std::shared_ptr<IEncryptionKeyProvider> Keys = std::make_shared<DefaultEncryptionKeyProvider>("TiRom");
    std::shared_ptr<test::MemoryStorage> Storage = std::make_shared<test::MemoryStorage>();

    void Store(const char* inPrefix, const char* inKey, const Json& inObject) {
        SecureStore store(inPrefix, Keys, Storage);
        store.Set(inKey, inObject);
        store.SaveChanges();
    }
    // A new store is opened on each call, so the result shows what was really saved and not what a
    // manager still holds in memory. The null Json passed as default lets a missing entry be told
    // apart from an empty list.
    Json Load(const char* inPrefix, const char* inKey) {
        return SecureStore(inPrefix, Keys, Storage).Get(inKey, Json());
    }
};

TEST_F(MineRecordManagersTest, FacilitiesLoadMemberByMemberAndSkipOnlyTheBadOnes) {
    // Four of the eight members load: "1_1_1", "1_1_2", "1_2_1" and "custom". Between them their
    // Gold is tagged, a plain number or digit text, and all three forms are accepted. "1_1_3",
    // "1_1_4" and "1_1_5" each break in a different way, and "note" is not an object at all.
    Store("FACILITY_DATA", "facility_list",
          Json{
              {"1_1_1",
               {{"MapId", 1},
                {"Type", 1},
                {"Step", 1},
                {"Level", 4},
                {"Gold", Tagged("1500")},
                {"IsOpen", true}}},
              {"1_1_2",
               {{"MapId", 1}, {"Type", 1}, {"Step", 2}, {"Level", 2}, {"Gold", 250}}},  // plain number, no
                                                                                        // IsOpen
              {"1_1_3", {{"MapId", 1}, {"Type", 1}, {"Step", 3}, {"Level", 1}, {"Gold", {{"value", "9"}}}}},
              {"1_1_4", {{"MapId", 1}, {"Type", 1}, {"Step", 4}, {"Gold", "5"}}},  // no Level
              {"1_1_5", {{"MapId", 1}, {"Type", 1}, {"Step", 5}, {"Level", 1}, {"Gold", "12 apples"}}},
              {"note", "not a facility"},
              {"1_2_1",
               {{"MapId", 1}, {"Type", 2}, {"Step", 1}, {"Level", 3}, {"Gold", "700"}, {"IsOpen", false}}},
              {"custom", {{"MapId", 2}, {"Type", 3}, {"Step", 1}, {"Level", 1}, {"Gold", "0"}}},
          });
    FacilityDataManager manager(Keys, Storage);
    manager.Initialize();

    std::vector<std::string> keys;
    for (const auto& record : manager.All()) keys.push_back(record->GetKey());
    // GetKey() builds its text from map, type and step, so the member stored as "custom" (MapId 2,
    // Type 3, Step 1) shows up as "2_3_1".
    EXPECT_EQ(keys, (std::vector<std::string>{"1_1_1", "1_1_2", "1_2_1", "2_3_1"}));
    EXPECT_EQ(manager.GetFacility(2)->Gold, BigNumber(250));
    EXPECT_TRUE(manager.GetFacility(2)->IsOpen) << "a facility without IsOpen loads open";
    // Three loaded records have step 1; the first one filed, "1_1_1" with level 4, is the answer.
    EXPECT_EQ(manager.GetFacility(1)->Level, 4);
    // A stored false has to win over the default of open.
    EXPECT_FALSE(manager.GetSingleFacility(1, FacilityType::Elevator)->IsOpen);

    const auto errors = Logs.Texts(dv::ELogLevel::Error);
    // Only lines with this prefix are counted. "note" is passed over without one, so three bad
    // objects give three lines, not four.
    const auto skipped = std::count_if(errors.begin(), errors.end(), [](const std::string& inText) {
        return inText.starts_with("[FacilityDataManager] Error loading facility data: ");
    });
    EXPECT_EQ(skipped, 3) << "untagged object, missing Level, bad amount";

    // Filed under the stored name: the next save keeps "custom", not a rebuilt key.
    manager.SaveData();
    const Json saved = Load("FACILITY_DATA", "facility_list");
    EXPECT_TRUE(saved.contains("custom"));
    // The save normalises the record: the plain number 250 comes back tagged, and the IsOpen that
    // was missing is written out with its default.
    EXPECT_EQ(saved["1_1_2"], (Json{{"MapId", 1},
                                    {"Type", 1},
                                    {"Step", 2},
                                    {"Level", 2},
                                    {"Gold", Tagged("250")},
                                    {"IsOpen", true}}));
}

TEST_F(MineRecordManagersTest, FacilityQueriesFollowFilingOrderAndTypes) {
    FacilityDataManager manager(Keys, Storage);
    manager.Initialize();
    int changes = 0;
    // Counts reports, so the checks below can tell an accepted change from a refused one.
    manager.OnDataChanged.Add([&] { ++changes; });
    auto elevator = std::make_shared<LocalUserFacility>(1, FacilityType::Elevator, 1, 1, BigNumber(0));
    auto shaft1 = std::make_shared<LocalUserFacility>(1, FacilityType::Shaft, 1, 1, BigNumber(0));
    auto shaft2 = std::make_shared<LocalUserFacility>(1, FacilityType::Shaft, 2, 1, BigNumber(0));
    auto otherMap = std::make_shared<LocalUserFacility>(2, FacilityType::Shaft, 1, 1, BigNumber(0));
    for (const auto& f : {elevator, shaft1, shaft2, otherMap}) manager.SaveFacility(f);
    // A null record is ignored: the count stays at the four real saves.
    manager.SaveFacility(nullptr);
    EXPECT_EQ(changes, 4);

    // Step 1 matches the elevator first: the type plays no part.
    EXPECT_EQ(manager.GetFacility(1), elevator);
    EXPECT_EQ(manager.GetFacility(9), nullptr);
    // The result is keyed by step, not by position, so at(2) is the shaft of step 2. The shaft on
    // map 2 must not appear, although its step 1 equals that of shaft1.
    const auto shafts = manager.GetFacilitiesByType(1, FacilityType::Shaft);
    ASSERT_EQ(shafts.size(), 2u);
    EXPECT_EQ(shafts.at(2), shaft2);
    EXPECT_EQ(manager.GetSingleFacility(1, FacilityType::Elevator), elevator);
    // Two different reasons for null: no warehouse is filed on map 1, while a shaft is refused by
    // type even though two exist, because a map can hold several. Only the refusal is checked for
    // an error line.
    EXPECT_EQ(manager.GetSingleFacility(1, FacilityType::Warehouse), nullptr);
    EXPECT_EQ(manager.GetSingleFacility(1, FacilityType::Shaft), nullptr);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error,
                              "[FacilityDataManager] GetSingleFacility is only for Elevator or Warehouse"));

    // Records are handed out by reference: a change through one holder is seen by all.
    manager.GetFacility(2)->Level = 9;
    EXPECT_EQ(shaft2->Level, 9);

    // A negative target is refused as a whole: it is logged, the gold stays at 0 and no change is
    // reported. The valid amount after it brings the count from 4 to 5.
    manager.UpdateFacilityGold(shaft1, BigNumber(-1));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[FacilityDataManager] Invalid target gold value"));
    EXPECT_EQ(shaft1->Gold, BigNumber(0));
    manager.UpdateFacilityGold(shaft1, BigNumber(77));
    EXPECT_EQ(shaft1->Gold, BigNumber(77));
    EXPECT_EQ(changes, 5);
}

TEST_F(MineRecordManagersTest, ClearLeavesAnEncryptedEmptyList) {
    FacilityDataManager manager(Keys, Storage);
    manager.Initialize();
    manager.SaveFacility(std::make_shared<LocalUserFacility>(1, FacilityType::Shaft, 1, 1, BigNumber(5)));
    manager.SaveData();
    manager.Clear();
    EXPECT_TRUE(manager.All().empty());
    // No SaveData follows Clear, so Clear itself must have written. The entry has to hold an empty
    // object; a removed entry would load as null and fail here.
    EXPECT_EQ(Load("FACILITY_DATA", "facility_list"), Json::object());
}

TEST_F(MineRecordManagersTest, ForemenLoadInactiveWithTheirTimesAndSkipBadMembers) {
    TheEngine->RunFor(400);  // past a junior's cooldown, so the foreman can be activated
    ForemanDataManager writer(Keys, Storage);
    writer.Initialize();
    auto foreman = std::make_shared<LocalUserFacilityForeman>(1, FacilityType::Shaft, 2, EForemanRank::Junior,
                                                              EForemanBoostType::MiningSpeedBoost, 3);
    foreman->Activate();
    ASSERT_TRUE(foreman->IsActive());
    writer.SaveForeman(foreman);
    writer.SaveData();

    Json stored = Load("FOREMAN_DATA", "foreman_list");
    ASSERT_TRUE(stored.contains("1_1_2"));
    // The active state is not stored. The loading manager has to work it out from the saved times,
    // which is why those must survive the round trip.
    EXPECT_FALSE(stored["1_1_2"].contains("IsActive"));
    // Changed by hand to a value the writer never produced, so the check after loading proves that
    // the field is read from the store.
    stored["1_1_2"]["LastDeactivationTime"] = 12.5;
    // Unlike the text member in the facility list, a foreman member that is not an object does
    // count as an error, so this line and the next give the two lines expected at the end.
    stored["junk"] = 5;                                     // not an object
    stored["1_1_3"] = {{"MapId", 1}, {"FacilityType", 1}};  // fields missing
    Store("FOREMAN_DATA", "foreman_list", stored);

    ForemanDataManager reader(Keys, Storage);
    reader.Initialize();
    ASSERT_EQ(reader.All().size(), 1u);
    const auto loaded = reader.All().front();
    // The engine has not run since Activate, so the boost is still inside its duration when the
    // second manager loads it.
    EXPECT_TRUE(loaded->IsActive()) << "a boost running at the save runs on after loading";
    EXPECT_DOUBLE_EQ(loaded->LastActivationTime, foreman->LastActivationTime);
    EXPECT_DOUBLE_EQ(loaded->LastDeactivationTime, 12.5);
    EXPECT_EQ(loaded->Rank, EForemanRank::Junior);
    EXPECT_EQ(loaded->BoostType, EForemanBoostType::MiningSpeedBoost);
    EXPECT_EQ(loaded->Level, 3);
    const auto errors = Logs.Texts(dv::ELogLevel::Error);
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [](const std::string& inText) {
                          return inText.starts_with("[ForemanDataManager] Error loading foreman data: ");
                      }),
        2);
}

TEST_F(MineRecordManagersTest, AForemanOfAnUnknownRankOrBoostIsSkippedWithTheErrorLine) {
    auto member = [](int inStep, int inRank, int inBoost) {
        return Json{{"MapId", 1},
                    {"FacilityType", 1},
                    {"FacilityStep", inStep},
                    {"Rank", inRank},
                    {"BoostType", inBoost},
                    {"Level", 1},
                    {"LastActivationTime", 0},
                    {"LastDeactivationTime", 0}};
    };
    // The first member holds the highest accepted values, rank 2 and boost 5. The others go one
    // step past an end of a range: rank 3, rank -1, boost 6 and boost -1. A new rank or boost type
    // moves these limits, and the test must move with them.
    Store("FOREMAN_DATA", "foreman_list",
          Json{{"1_1_1", member(1, 2, 5)},
               {"1_1_2", member(2, 3, 0)},
               {"1_1_3", member(3, -1, 0)},
               {"1_1_4", member(4, 0, 6)},
               {"1_1_5", member(5, 0, -1)}});
    ForemanDataManager reader(Keys, Storage);
    reader.Initialize();
    ASSERT_EQ(reader.All().size(), 1u);
    EXPECT_EQ(reader.All().front()->GetKey(), "1_1_1");
    EXPECT_TRUE(reader.All().front()->CanActivate());
    const auto errors = Logs.Texts(dv::ELogLevel::Error);
    ASSERT_EQ(errors.size(), 4u);
    for (const auto& line : errors)
        EXPECT_TRUE(line.starts_with("[ForemanDataManager] Error loading foreman data: ")) << line;
    // Errors come in the order of the members, so the first belongs to "1_1_2" and the last to
    // "1_1_5". The line names the field and its value.
    EXPECT_NE(errors[0].find("Rank 3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[3].find("BoostType -1"), std::string::npos) << errors[3];
}

TEST_F(MineRecordManagersTest, ForemanTimesHoldOverTwoLaunches) {
    // First launch, started at LAUNCH on the engine's clock: an executive's boost runs from
    // 7200 s to 7800 s of play; a senior's boost starts at 7790 s; the game quits at 7805 s.
    constexpr double LAUNCH = 1'798'624'800;  // 2026-12-30 10:00:00 UTC
    // The explicit cast is needed because system_clock counts in whole ticks, and a duration in
    // double seconds does not convert to that implicitly.
    auto AtUtc = [](double inSeconds) {
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<double>(inSeconds)));
    };
    // Set before any foreman is activated, because activation and deactivation times are expected
    // as LAUNCH plus seconds of play.
    Clock->SetStartTime(AtUtc(LAUNCH));
    Clock->SetStep(0.25);  // under the longest frame the engine counts, so game time keeps up with the date
    {
        ForemanDataManager writer(Keys, Storage);
        writer.Initialize();
        auto exec = std::make_shared<LocalUserFacilityForeman>(
            1, FacilityType::Shaft, 1, EForemanRank::Executive, EForemanBoostType::MiningSpeedBoost, 1);
        auto senior = std::make_shared<LocalUserFacilityForeman>(
            1, FacilityType::Elevator, 1, EForemanRank::Senior, EForemanBoostType::WalkingSpeedBoost, 1);
        writer.SaveForeman(exec);
        writer.SaveForeman(senior);
        TheEngine->RunFor(7200);
        exec->Activate();
        ASSERT_TRUE(exec->IsActive());
        // 7200 + 590 = 7790, ten seconds before the executive's 600 s boost runs out, so the two
        // boosts overlap.
        TheEngine->RunFor(590);
        senior->Activate();
        ASSERT_TRUE(senior->IsActive());
        // Single frames with an Update after each let the executive's boost end at 7800 s inside
        // the loop, while the senior's is only 15 s old when it stops.
        while (dv::Time::GameTime() < 7805) {
            TheEngine->RunFrames(1);
            writer.Update();
        }
        EXPECT_FALSE(exec->IsActive());
        // The tolerance is far finer than a 0.25 s frame: the end has to be the activation plus
        // the full duration.
        EXPECT_NEAR(exec->LastDeactivationTime, exec->LastActivationTime + 600, 1e-6);
        EXPECT_NEAR(exec->LastDeactivationTime, LAUNCH + 7800, 1e-3);
        writer.SaveData();
    }
    // Must be read before the engine is replaced, as game time starts from 0 with the new one.
    const double quitAt = LAUNCH + dv::Time::GameTime();

    // Second launch, 100 s later: the game clock starts again at 0.
    TheEngine.reset();
    // The engine takes ownership of the clock, so the raw pointer is taken before the move;
    // afterwards the local unique_ptr is empty. Clock would otherwise still point at the clock of
    // the old engine.
    auto clock = std::make_unique<dv::SimulatedClock>(0.25);
    clock->SetStartTime(AtUtc(quitAt + 100));  // as --now would
    Clock = clock.get();
    TheEngine = std::make_unique<dv::Engine>(std::move(clock));
    ForemanDataManager reader(Keys, Storage);
    reader.Initialize();
    ASSERT_EQ(reader.All().size(), 2u);
    const auto exec = reader.All()[0];
    const auto senior = reader.All()[1];
    EXPECT_FALSE(exec->IsActive());
    // The boost ended at 7800 s, the game quit at 7805 s and 100 s passed outside it: 105 s of the
    // 3000 s cooldown are gone and 2895 s remain.
    EXPECT_NEAR(exec->GetRemainingCooldown(), 3000 - 105, 1e-2) << "the time away counts";
    EXPECT_TRUE(senior->IsActive()) << "the boost running at quit goes on";
    // Started at 7790 s, the boost had run 15 s at quit; with the 100 s away that makes 115 of 180
    // s, which leaves 65.
    EXPECT_NEAR(senior->GetRemainingDuration(), 180 - 115, 1e-2);
    EXPECT_EQ(senior->GetMinerModifier().WalkingSpeedMultiplier, 5);

    while (senior->IsActive()) {
        TheEngine->RunFrames(1);
        reader.Update();
    }
    EXPECT_NEAR(dv::Time::GameTime(), 65, 0.25);
    // quitAt - 15 is the activation in the first launch, so the recorded end is measured from
    // there and not from the new start.
    EXPECT_NEAR(senior->LastDeactivationTime, quitAt - 15 + 180, 1e-3);
    // The executive is ready 2895 s into this launch. Stopping 0.3 s short leaves more than one
    // 0.25 s frame of room, so rounding up to a whole frame cannot pass the limit; one more second
    // then does.
    TheEngine->RunFor(2895 - dv::Time::GameTime() - 0.3);
    EXPECT_FALSE(exec->CanActivate());
    TheEngine->RunFor(1);
    EXPECT_TRUE(exec->CanActivate()) << "ready a full cooldown after the boost ended, not after the launch";
}

TEST_F(MineRecordManagersTest, ForemenAreFiledRemovedAndTimedByFacility) {
    ForemanDataManager manager(Keys, Storage);
    manager.Initialize();
    int changes = 0;
    manager.OnDataChanged.Add([&] { ++changes; });
    auto shaft = std::make_shared<LocalUserFacility>(1, FacilityType::Shaft, 1, 1, BigNumber(0));
    auto elevator = std::make_shared<LocalUserFacility>(1, FacilityType::Elevator, 1, 1, BigNumber(0));
    auto foreman = std::make_shared<LocalUserFacilityForeman>(1, FacilityType::Shaft, 1, EForemanRank::Junior,
                                                              EForemanBoostType::WalkingSpeedBoost, 1);
    manager.SaveForeman(foreman);
    EXPECT_EQ(manager.GetForeman(shaft), foreman);
    // The elevator shares map 1 and step 1 with the shaft, so only the type keeps them apart.
    // GetFacility, by contrast, looks at the step alone.
    EXPECT_EQ(manager.GetForeman(elevator), nullptr);
    EXPECT_EQ(manager.GetForeman(nullptr), nullptr);

    // Update() ends a boost once its duration has passed.
    TheEngine->RunFor(300);
    foreman->Activate();
    ASSERT_TRUE(foreman->IsActive());
    TheEngine->RunFor(61);
    manager.Update();
    EXPECT_FALSE(foreman->IsActive());

    manager.RemoveForeman(elevator);  // nothing filed there: no change
    // The count is still 1 from SaveForeman: neither Activate nor the Update that ended the boost
    // reports a data change.
    EXPECT_EQ(changes, 1);
    manager.RemoveForeman(shaft);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(manager.GetForeman(shaft), nullptr);
}

}  // namespace
}  // namespace deepvein
