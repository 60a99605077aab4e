/*
 * Checks how a JSON settings text sets the deploy level, how that level picks one address from
 * each list, and how the game address can be changed at run time. The settings are one static
 * state for the whole process, so the fixture loads a known text before each test and unloads it
 * afterwards. Tests that change the state several times load it again in between. The last test
 * drops the loaded text and reads the built-in resource instead.
 */
#include "game/common/BuildSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace deepvein {
namespace {

// The lists are parallel, with one entry for each level in the same order, so DEV picks the second
// entry of all four. The last key belongs to none of the settings checked here and must not
// disturb loading.
const char* SETTINGS = R"({
  "_deploy": "DEV",
  "_serverUrlDataArr": ["127.0.0.1:8787", "dev-api.example", "stage-api.example", "api.example"],
  "_webSocketUrlDataArr": ["ws://127.0.0.1:8788", "wss://dev-ws.example", "wss://stage-ws.example", "wss://ws.example"],
  "_staticDataUrlDataArr": ["s-test", "s-dev", "s-stage", "s-prod"],
  "_gameUrlDataArr": ["127.0.0.1:8787/play", "dev.example/play", "stage.example/play", "example/play"],
  "_isAutoIncrementBuildNumber": true,
  "MASTER_KEY": "kept for another reader"
})";

class BuildSettingsTest : public ::testing::Test {
protected:
    BuildSettingsTest() { BuildSettings::Load(SETTINGS); }
    // Runs even after a failed assertion, so no later test inherits these settings.
    ~BuildSettingsTest() override { BuildSettings::Unload(); }
};

TEST_F(BuildSettingsTest, TheLevelPicksEachAddressList) {
    EXPECT_EQ(BuildSettings::Deploy(), EDeploy::DEV);
    EXPECT_EQ(BuildSettings::DEPLOY_LEVEL(), EDeploy::DEV);
    EXPECT_TRUE(BuildSettings::IsDev());
    EXPECT_FALSE(BuildSettings::IsLocal() || BuildSettings::IsStage() || BuildSettings::IsProd());
    EXPECT_TRUE(BuildSettings::IsAutoIncrementBuildNumber());
    EXPECT_EQ(BuildSettings::GetCurrentSeverUrl(), "dev-api.example");
    EXPECT_EQ(BuildSettings::GetCurrentWebsocketUrl(), "wss://dev-ws.example");
    EXPECT_EQ(BuildSettings::GetCurrentStaticDataUrl(), "s-dev");
    EXPECT_EQ(BuildSettings::GetCurrentGameUrl(), "https://dev.example/play");
}

TEST_F(BuildSettingsTest, SetGameUrlSwitchesOnlyToANamedLevel) {
    struct Case {
        const char* Deploy;
        EDeploy Level;
        const char* GameUrl;  // the game address of Level afterwards
    };
    // A known name, in upper or lower case, switches the level and replaces that level's address.
    // An empty name or None keeps the level and replaces the current address, while an unknown
    // name changes neither.
    const std::vector<Case> cases = {
        {"stage", EDeploy::STAGE, "https://new.example"},
        {"staging", EDeploy::DEV, "https://dev.example/play"},
        {"", EDeploy::DEV, "https://new.example"},
        {"None", EDeploy::DEV, "https://new.example"},
        {"Prod", EDeploy::PROD, "https://new.example"},
    };
    for (const auto& c : cases) {
        BuildSettings::Load(SETTINGS);
        BuildSettings::SetGameUrl(c.Deploy, "new.example");
        EXPECT_EQ(BuildSettings::Deploy(), c.Level) << c.Deploy;
        EXPECT_EQ(BuildSettings::GetCurrentGameUrl(), c.GameUrl) << c.Deploy;
    }
    // A name that matches no level leaves every address alone.
    BuildSettings::Load(SETTINGS);
    BuildSettings::SetGameUrl("staging", "new.example");
    // An empty address is stored like any other, which leaves only the prefix.
    BuildSettings::SetGameUrl("stage", "");
    EXPECT_EQ(BuildSettings::GetCurrentGameUrl(), "https://");
    BuildSettings::SetGameUrl("dev", "dev.example/play");
    EXPECT_EQ(BuildSettings::GetCurrentGameUrl(), "https://dev.example/play");
}

TEST_F(BuildSettingsTest, TheGameUrlGetsHttpsInFrontAndNothingElse) {
    // The prefix is added without looking at the address, so callers must pass it without a
    // scheme.
    BuildSettings::SetGameUrl("", "http://already.example/x?y=1");
    EXPECT_EQ(BuildSettings::GetCurrentGameUrl(), "https://http://already.example/x?y=1");
}

TEST_F(BuildSettingsTest, ABrokenDocumentGivesTheDefaultsAndIsLogged) {
    // In order: not JSON, an unknown level, missing lists, and a list of the wrong type. The last
    // two name PROD, yet the level must end as TEST, so a failed load leaves nothing half applied.
    const std::vector<std::string> broken = {
        "{not json",
        R"({"_deploy":"LIVE","_serverUrlDataArr":[],"_webSocketUrlDataArr":[],"_staticDataUrlDataArr":[],"_gameUrlDataArr":[]})",
        R"({"_deploy":"PROD"})",
        R"({"_deploy":"PROD","_serverUrlDataArr":"api.example","_webSocketUrlDataArr":[],"_staticDataUrlDataArr":[],"_gameUrlDataArr":[]})",
    };
    for (const auto& text : broken) {
        // Must exist before Load runs, or the error line would be missed.
        dv::LogCapture logs;
        BuildSettings::Load(text);
        EXPECT_TRUE(logs.Contains(dv::ELogLevel::Error, "[BuildSettings] Error in Load: ")) << text;
        EXPECT_EQ(BuildSettings::Deploy(), EDeploy::TEST) << text;
        EXPECT_EQ(BuildSettings::GetCurrentSeverUrl(), "") << text;
    }
}

TEST_F(BuildSettingsTest, TheBuiltInResourceIsThisBuildsLevel) {
    RegisterSettingsResources();
    // Drops the text the fixture loaded. Deploy then has to fetch the built-in resource by itself,
    // which is why the resources are registered first.
    BuildSettings::Unload();
    const auto text = dv::Resources::LoadText(BuildSettings::SettingsAssetName);
    ASSERT_TRUE(text.has_value());
    const std::string level = nlohmann::json::parse(*text).at("_deploy").get<std::string>();
    // Compares with the level named in the resource itself, so the test holds whichever level is
    // built in.
    EXPECT_EQ(DeployName(BuildSettings::Deploy()), level);
    if (BuildSettings::IsLocal()) {
        EXPECT_EQ(BuildSettings::GetCurrentSeverUrl(), "127.0.0.1:8787");
    }
    if (BuildSettings::IsProd()) {
        EXPECT_EQ(level, "PROD");
    }
}

}  // namespace
}  // namespace deepvein
