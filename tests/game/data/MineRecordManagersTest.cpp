// The facility and foreman managers: what they store and how they load damaged lists.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/FacilityDataManager.h"
#include "game/data/ForemanDataManager.h"
#include "game/data/JsonDecoderExtensions.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

Json Tagged(const char* inDigits) {
    return Json{{"_type", "BigNumber"}, {"value", inDigits}};
}

class MineRecordManagersTest : public dv::test::EngineTest {
protected:
    std::shared_ptr<IEncryptionKeyProvider> Keys = std::make_shared<DefaultEncryptionKeyProvider>("TiRom");
    std::shared_ptr<test::MemoryStorage> Storage = std::make_shared<test::MemoryStorage>();

    void Store(const char* inPrefix, const char* inKey, const Json& inObject) {
        SecureStore store(inPrefix, Keys, Storage);
        store.Set(inKey, inObject);
        store.SaveChanges();
    }
    Json Load(const char* inPrefix, const char* inKey) {
        return SecureStore(inPrefix, Keys, Storage).Get(inKey, Json());
    }
};

TEST_F(MineRecordManagersTest, FacilitiesLoadMemberByMemberAndSkipOnlyTheBadOnes) {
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
    EXPECT_EQ(keys, (std::vector<std::string>{"1_1_1", "1_1_2", "1_2_1", "2_3_1"}));
    EXPECT_EQ(manager.GetFacility(2)->Gold, BigNumber(250));
    EXPECT_TRUE(manager.GetFacility(2)->IsOpen) << "a facility without IsOpen loads open";
    EXPECT_EQ(manager.GetFacility(1)->Level, 4);
    EXPECT_FALSE(manager.GetSingleFacility(1, FacilityType::Elevator)->IsOpen);

    const auto errors = Logs.Texts(dv::ELogLevel::Error);
    const auto skipped = std::count_if(errors.begin(), errors.end(), [](const std::string& inText) {
        return inText.starts_with("[FacilityDataManager] Error loading facility data: ");
    });
    EXPECT_EQ(skipped, 3) << "untagged object, missing Level, bad amount";

    // Filed under the stored name: the next save keeps "custom", not a rebuilt key.
    manager.SaveData();
    const Json saved = Load("FACILITY_DATA", "facility_list");
    EXPECT_TRUE(saved.contains("custom"));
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
    manager.OnDataChanged.Add([&] { ++changes; });
    auto elevator = std::make_shared<LocalUserFacility>(1, FacilityType::Elevator, 1, 1, BigNumber(0));
    auto shaft1 = std::make_shared<LocalUserFacility>(1, FacilityType::Shaft, 1, 1, BigNumber(0));
    auto shaft2 = std::make_shared<LocalUserFacility>(1, FacilityType::Shaft, 2, 1, BigNumber(0));
    auto otherMap = std::make_shared<LocalUserFacility>(2, FacilityType::Shaft, 1, 1, BigNumber(0));
    for (const auto& f : {elevator, shaft1, shaft2, otherMap}) manager.SaveFacility(f);
    manager.SaveFacility(nullptr);
    EXPECT_EQ(changes, 4);

    // Step 1 matches the elevator first: the type plays no part.
    EXPECT_EQ(manager.GetFacility(1), elevator);
    EXPECT_EQ(manager.GetFacility(9), nullptr);
    const auto shafts = manager.GetFacilitiesByType(1, FacilityType::Shaft);
    ASSERT_EQ(shafts.size(), 2u);
    EXPECT_EQ(shafts.at(2), shaft2);
    EXPECT_EQ(manager.GetSingleFacility(1, FacilityType::Elevator), elevator);
    EXPECT_EQ(manager.GetSingleFacility(1, FacilityType::Warehouse), nullptr);
    EXPECT_EQ(manager.GetSingleFacility(1, FacilityType::Shaft), nullptr);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error,
                              "[FacilityDataManager] GetSingleFacility is only for Elevator or Warehouse"));

    // Records are handed out by reference: a change through one holder is seen by all.
    manager.GetFacility(2)->Level = 9;
    EXPECT_EQ(shaft2->Level, 9);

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
    EXPECT_FALSE(stored["1_1_2"].contains("IsActive"));
    stored["1_1_2"]["LastDeactivationTime"] = 12.5;
    stored["junk"] = 5;                                     // not an object
    stored["1_1_3"] = {{"MapId", 1}, {"FacilityType", 1}};  // fields missing
    Store("FOREMAN_DATA", "foreman_list", stored);

    ForemanDataManager reader(Keys, Storage);
    reader.Initialize();
    ASSERT_EQ(reader.All().size(), 1u);
    const auto loaded = reader.All().front();
    EXPECT_FALSE(loaded->IsActive());
    EXPECT_FLOAT_EQ(loaded->LastActivationTime, foreman->LastActivationTime);
    EXPECT_FLOAT_EQ(loaded->LastDeactivationTime, 12.5f);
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
    EXPECT_EQ(changes, 1);
    manager.RemoveForeman(shaft);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(manager.GetForeman(shaft), nullptr);
}

}  // namespace
}  // namespace deepvein
