// The mine records through the record codec, the way the data managers store them:
// enumerations are read by the manager, everything else by the codec.
#include <gtest/gtest.h>

#include "game/data/JsonDecoderExtensions.h"
#include "game/records/LocalMinerModifier.h"
#include "game/records/LocalUserFacility.h"
#include "game/records/LocalUserFacilityForeman.h"
#include "tests/game/records/SimulatedWallClock.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

using namespace JsonDecoderExtensions;

TEST(MineRecordCodecTest, FacilityRoundTrip) {
    LocalUserFacility shaft(1, FacilityType::Shaft, 3, 7, BigNumber("123456789012345678901234567890"));
    shaft.SetState(false);
    // Going through text and back makes the test read what a stored file would hold, not the
    // encoder's own objects.
    const Json json = Json::parse(EncodeToJson(shaft).dump());
    // The comparison fixes the member order too. Gold is written as a tagged object with its
    // digits in a string, since 30 digits would not survive as a JSON number.
    EXPECT_EQ(json.dump(),
              R"({"MapId":1,"Type":1,"Step":3,"Level":7,)"
              R"("Gold":{"_type":"BigNumber","value":"123456789012345678901234567890"},"IsOpen":false})");
    // The record starts open and with no gold, so the closed state and the amount checked below
    // can come only from the decoder.
    LocalUserFacility back(json["MapId"], static_cast<FacilityType>(json["Type"].get<int>()), json["Step"],
                           json["Level"], BigNumber());
    DecodeFromJsonAutomatic(back, json);
    EXPECT_EQ(back.ToString(), shaft.ToString());
    EXPECT_EQ(back.Gold, shaft.Gold);
    EXPECT_EQ(EncodeToJson(back), json);
}

class MineForemanCodecTest : public dv::test::EngineTest {
protected:
    // Activate stamps the time it reads from this clock, which makes the stored value predictable.
    test::SimulatedWallClock Wall;
};

TEST_F(MineForemanCodecTest, ForemanRoundTripKeepsTimesAndDropsTheActiveFlag) {
    TheEngine->MutableClock().GameTime = 3601.25;
    LocalUserFacilityForeman foreman(2, FacilityType::Elevator, 1, EForemanRank::Senior,
                                     EForemanBoostType::LoadingSpeedBoost, 4);
    // Far enough in the past for the activation to go through, and exact in a float, so it
    // compares equal after the round trip.
    foreman.LastDeactivationTime = 1234.5f;
    foreman.Activate();
    ASSERT_TRUE(foreman.IsActive());
    const Json json = Json::parse(EncodeToJson(foreman).dump());
    EXPECT_FALSE(json.contains("IsActive"));
    EXPECT_EQ(json["LastActivationTime"], test::SimulatedWallClock::DEFAULT_START + 3601.25);
    EXPECT_EQ(json["Rank"], 1);
    EXPECT_EQ(json["BoostType"], 1);

    LocalUserFacilityForeman back(json["MapId"], static_cast<FacilityType>(json["FacilityType"].get<int>()),
                                  json["FacilityStep"], static_cast<EForemanRank>(json["Rank"].get<int>()),
                                  static_cast<EForemanBoostType>(json["BoostType"].get<int>()),
                                  json["Level"]);
    DecodeFromJsonAutomatic(back, json);
    // The flag is not in the JSON. The activation stamp equals the current clock reading, so the
    // boost is still running for the decoded foreman.
    EXPECT_TRUE(back.IsActive()) << "the running boost comes back from its stamps";
    EXPECT_EQ(back.LastActivationTime, foreman.LastActivationTime);
    EXPECT_EQ(back.LastDeactivationTime, foreman.LastDeactivationTime);
    EXPECT_EQ(back.GetKey(), foreman.GetKey());
    EXPECT_EQ(EncodeToJson(back), json);
}

TEST(MineRecordCodecTest, ModifierRoundTrip) {
    LocalMinerModifier modifier;
    modifier.MiningSpeedMultiplier = 7;
    modifier.CostReductionMultiplier = 0.7f;
    const Json json = Json::parse(EncodeToJson(modifier).dump());
    // The float must be written with its own shortest digits. Widened to a double first, 0.7f
    // would come out as 0.699999988 and more.
    EXPECT_EQ(json["CostReductionMultiplier"].dump(), "0.7");
    LocalMinerModifier back;
    DecodeFromJsonAutomatic(back, json);
    EXPECT_EQ(back, modifier);
}

}  // namespace
}  // namespace deepvein
