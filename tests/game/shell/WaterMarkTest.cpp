#include "game/shell/WaterMark.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/server/GSDatas.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

TEST(WaterMarkTest, TextShowsVersionAndUserOrADot) {
    EXPECT_EQ(WaterMark::MakeText("1.4.2", std::string("u42")), "v1.4.2 u42");
    EXPECT_EQ(WaterMark::MakeText("1.4.2", std::nullopt), "v1.4.2 .");
    EXPECT_EQ(WaterMark::MakeText("", std::string()), "v ");
}

TEST(WaterMarkTest, ColourFollowsTheDeployLevel) {
    const dv::Color templateColor{0.2f, 0.3f, 0.4f, 0.5f};
    EXPECT_EQ(WaterMark::ColorFor(EDeploy::TEST, templateColor), (dv::Color{0, 1, 1, 1}));
    EXPECT_EQ(WaterMark::ColorFor(EDeploy::DEV, templateColor), (dv::Color{1, 1, 1, 1}));
    EXPECT_EQ(WaterMark::ColorFor(EDeploy::STAGE, templateColor), (dv::Color{1, 0, 0, 1}));
    EXPECT_EQ(WaterMark::ColorFor(EDeploy::PROD, templateColor), templateColor);
}

TEST(WaterMarkTest, RefreshesOnceASecondOfSmoothedTime) {
    float elapsed = 0;
    int refreshes = 0;
    for (int frame = 0; frame < 150; ++frame)
        refreshes += WaterMark::AccumulateRefresh(elapsed, 0.02f) ? 1 : 0;
    EXPECT_EQ(refreshes, 2);
    EXPECT_NEAR(elapsed, 0.98f, 0.05f);
}

class WaterMarkHolderTest : public dv::test::EngineTest {};

TEST_F(WaterMarkHolderTest, CurrentTextLooksTheHolderUpWithoutMakingIt) {
    dv::ApplicationInfo info;
    info.Version = "2.0.1";
    dv::Application::Configure(info);
    EXPECT_EQ(WaterMark::CurrentText(), "v2.0.1 .");
    EXPECT_EQ(TheEngine->FindObjectOfType<GSDatas>(true), nullptr);
    GSDatas::Instance();
    EXPECT_EQ(WaterMark::CurrentText(), "v2.0.1 ");
    dv::Application::Configure({});
}

}  // namespace
}  // namespace deepvein
