/*
 * Feeds server answers to the data holder and watches what changes: the server clock, the clock
 * foremen are stamped with, the login token and the request headers. A stamp in an answer starts
 * or resets the clock, which then runs on real time, frame by frame. While the holder lives,
 * foremen read that clock instead of the device's. Answers that cannot be used must leave the
 * earlier state alone.
 */
#include "game/server/GSDatas.h"

#include <gtest/gtest.h>

#include "game/records/LocalUserFacilityForeman.h"
#include "tests/game/server/ServerTestFixture.h"

namespace deepvein::test {
namespace {

using namespace std::chrono_literals;

// 2023-11-14 22:13:20 UTC.
const DateTime STAMP_TIME =
    DateTime(std::chrono::sys_days(std::chrono::year(2023) / 11 / 14)) + 22h + 13min + 20s;

class GSDatasTest : public ServerTest {};

TEST_F(GSDatasTest, TheServerClockRunsOnRealTimeFromTheLastNewStamp) {
    GSDatas* datas = GSDatas::Instance();
    ASSERT_TRUE(
        datas->ParseServerResponse(EServerMethod::USER_ME, R"({"X-Server-Tm":1700000000,"success":true})"));
    EXPECT_TRUE(datas->Success);
    EXPECT_EQ(datas->ServerTime(), STAMP_TIME);

    // Rounded down to whole seconds, because the clock may already be a fraction of a frame
    // further on.
    TheEngine->RunFor(3.0);
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(datas->ServerTime()), STAMP_TIME + 3s);
    GameCommon::SetTimeOffset(9);
    EXPECT_EQ(datas->LocalTime(), datas->ServerTime() + 9h);
    GameCommon::SetTimeOffset(0);

    // The same stamp again does not pull the clock back.
    ASSERT_TRUE(datas->ParseServerResponse(EServerMethod::USER_ME, R"({"X-Server-Tm":"1700000000"})"));
    // Success belongs to the latest answer: this one has no such member, so the earlier true does
    // not linger.
    EXPECT_FALSE(datas->Success);
    EXPECT_GE(datas->ServerTime(), STAMP_TIME + 3s);

    // Real time keeps counting while game time is paused.
    dv::Time::SetTimeScale(0);
    TheEngine->RunFor(0);
    // These 120 frames pass at time scale 0. With the 61 after them they must bring the clock from
    // 3 s to at least 6 s, which a clock on game time would miss.
    Frames(120);
    dv::Time::SetTimeScale(1);
    Frames(61);
    EXPECT_GE(datas->ServerTime(), STAMP_TIME + 6s);

    // A new stamp resets it to the server's value at the clock's next step, within a second.
    ASSERT_TRUE(datas->ParseServerResponse(EServerMethod::USER_ME, R"({"X-Server-Tm":1600000000.5})"));
    TheEngine->RunFor(1.0);
    const DateTime newStamp = TimeManager::GetTimeFromUnixTimeStamp(1600000000.5, false);
    // The clock may take the stamp at any point in the second just run, so the check allows a
    // range of one second.
    EXPECT_GE(datas->ServerTime(), newStamp);
    EXPECT_LE(datas->ServerTime(), newStamp + 1s);
}

TEST_F(GSDatasTest, ForemenAreStampedOnTheServerClockOnceItArrives) {
    const double device = LocalUserFacilityForeman::Now();
    EXPECT_GT(device, 1.7e9) << "the device's wall clock before any server time";
    GSDatas* datas = GSDatas::Instance();
    ASSERT_TRUE(datas->ParseServerResponse(EServerMethod::USER_ME, R"({"X-Server-Tm":1700000000})"));
    // The stamp is older than the device's time, yet the foremen follow it at once.
    EXPECT_NEAR(LocalUserFacilityForeman::Now(), 1700000000, 0.1);
    TheEngine->RunFor(3.0);
    EXPECT_NEAR(LocalUserFacilityForeman::Now(), 1700000003, 0.1) << "running on with real time";
    LocalUserFacilityForeman foreman(1, FacilityType::Shaft, 1, EForemanRank::Junior,
                                     EForemanBoostType::MiningSpeedBoost, 1);
    foreman.Activate();
    EXPECT_NEAR(foreman.LastActivationTime, 1700000003, 0.1);
}

TEST_F(GSDatasTest, TheForemenGetTheirClockBackWhenTheServerClockGoes) {
    // A fixed reading is easy to recognise when it comes back. The source it replaces is kept for
    // the end of the test.
    auto before = LocalUserFacilityForeman::SetClockSource([] { return 1.8e9; });
    GSDatas* datas = GSDatas::Instance();
    ASSERT_TRUE(datas->ParseServerResponse(EServerMethod::USER_ME, R"({"X-Server-Tm":1700000000})"));
    // A second stamp must not save the holder's own clock as the one to restore; only the source
    // from before the first stamp may come back.
    ASSERT_TRUE(datas->ParseServerResponse(EServerMethod::USER_ME, R"({"X-Server-Tm":1700000100})"));
    TheEngine->RunFor(1.0);
    EXPECT_GE(LocalUserFacilityForeman::Now(), 1700000100)
        << "the newest stamp, taken at the clock's next step";
    EXPECT_LE(LocalUserFacilityForeman::Now(), 1700000101);
    dv::SceneObject::Destroy(datas->Owner());
    // Gives the destruction a frame to take effect before the clock is read.
    Frames(1);
    EXPECT_EQ(LocalUserFacilityForeman::Now(), 1.8e9) << "the clock from before the first stamp";
    // The source is shared by all foremen, so leaving the fixed one installed would reach into
    // later tests.
    LocalUserFacilityForeman::SetClockSource(std::move(before));
}

TEST_F(GSDatasTest, BadAnswersAndStampsKeepThePreviousState) {
    GSDatas* datas = GSDatas::Instance();
    // No stamp yet: logged once per clock start, and the time stays at its default.
    ASSERT_TRUE(datas->ParseServerResponse(EServerMethod::GAME_TEST, R"({"success":true})"));
    // The whole list of errors is compared, so a message repeated in any of the 130 frames would
    // fail the test.
    Frames(130);
    EXPECT_EQ(Logs.Texts(dv::ELogLevel::Error),
              std::vector<std::string>{"[TimeSimulator.Simulate] not initialed GSDatas"});
    EXPECT_EQ(datas->ServerTime(), DateTime{});

    ASSERT_TRUE(datas->ParseServerResponse(EServerMethod::GAME_TEST, R"({"X-Server-Tm":1700000000})"));
    Logs.Clear();
    // A stamp that cannot be read does not fail the answer: the rest of it is still used, and the
    // last good stamp stays.
    EXPECT_TRUE(
        datas->ParseServerResponse(EServerMethod::GAME_TEST, R"({"X-Server-Tm":"soon","success":true})"));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Failed to parse server time"));
    EXPECT_DOUBLE_EQ(datas->LatestServerTime, 1700000000.0);
    EXPECT_TRUE(datas->ParseServerResponse(EServerMethod::GAME_TEST, R"({"X-Server-Tm":null})"));
    EXPECT_DOUBLE_EQ(datas->LatestServerTime, 1700000000.0);

    Logs.Clear();
    EXPECT_FALSE(datas->ParseServerResponse(EServerMethod::GAME_TEST, "{\"success\":tru"));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Error parsing JSON: "));
    // Valid JSON, but a bare string has no members to read, so it is refused like broken text.
    EXPECT_FALSE(datas->ParseServerResponse(EServerMethod::GAME_TEST, "\"text\""));

    // A token of 50,000 nested arrays is refused before anything would write it out.
    Logs.Clear();
    const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
    EXPECT_FALSE(datas->ParseServerResponse(EServerMethod::GAME_TEST,
                                            R"({"success":true,"access_token":)" + deep + "}"));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Error parsing JSON: JSON nested deeper than 16 levels"));
    // The answer is refused as a whole, so no part of the nested token reaches the login data.
    EXPECT_FALSE(LoginHelper::Instance()->IsAccessToken());
}

TEST_F(GSDatasTest, TheHolderIsOneObjectThatSurvivesSceneLoads) {
    GSDatas* first = GSDatas::Instance();
    EXPECT_EQ(GSDatas::Instance(), first);
    EXPECT_EQ(first->Owner()->Name(), "[SINGLETON] GSDatas");
    EXPECT_TRUE(first->Owner()->SurvivesSceneLoad());
    EXPECT_EQ(first->MapId(), 1);
}

TEST_F(GSDatasTest, AnAccessTokenMemberIsStoredWhateverTheMethod) {
    ASSERT_TRUE(
        GSDatas::Instance()->ParseServerResponse(EServerMethod::GAME_TEST, R"({"access_token":"abc"})"));
    EXPECT_EQ(LoginHelper::Instance()->GetAccessToken(), "abc");
    EXPECT_EQ(Data->GetUserData().AccessToken, "abc") << "the token lives in the saved user record";
    ASSERT_EQ(Manager->BaseHeaders().size(), 2u);
    // The device id stands first in the base headers and the authorization follows it.
    EXPECT_EQ(Manager->BaseHeaders()[1], (dv::WebField{"Authorization", "Bearer abc"}));

    // A token that counts as empty leaves the header as it was.
    ASSERT_TRUE(
        GSDatas::Instance()->ParseServerResponse(EServerMethod::GAME_TEST, R"({"access_token":"NULL"})"));
    // The text "NULL" in any of the tested spellings means no token, so the login counts as absent
    // although the header of the running session is kept.
    EXPECT_FALSE(LoginHelper::Instance()->IsAccessToken());
    EXPECT_EQ(Manager->BaseHeaders()[1], (dv::WebField{"Authorization", "Bearer abc"}));
}

TEST_F(GSDatasTest, AStoredTokenIsSentFromStartUpUnlessItReadsAsEmpty) {
    for (const std::string token : {"tok-1", "null", "None", ""}) {
        Data->UpdateUserData([&](LocalUserData& ioUser) { ioUser.AccessToken = token; });
        Data->ForceSave();
        // Initialize builds the headers anew from the saved record. The rounds after "tok-1" show
        // it, as their count drops from two to one.
        Manager->Initialize();
        const bool expectHeader = token == "tok-1";
        EXPECT_EQ(LoginHelper::Instance()->IsAccessToken(), expectHeader) << token;
        ASSERT_EQ(Manager->BaseHeaders().size(), expectHeader ? 2u : 1u) << token;
        EXPECT_EQ(Manager->BaseHeaders()[0], (dv::WebField{"did", TEST_DEVICE_ID}));
        if (expectHeader) {
            EXPECT_EQ(Manager->BaseHeaders()[1], (dv::WebField{"Authorization", "Bearer tok-1"}));
        }
    }
}

}  // namespace
}  // namespace deepvein::test
