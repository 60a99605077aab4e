/*
 * Checks the watermark from its static helpers up to its place on the screen. The plain tests
 * cover text, colour and refresh timing without an engine; the fixture tests add the text built
 * from the application info and GSDatas, the countdown, whose end text comes from a locale row,
 * and the drawing order among other canvases. The application info and the locale source are
 * process-wide, so the tests that set them also reset them.
 */
#include "game/shell/WaterMark.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "game/locale/LocaleExtensions.h"
#include "game/server/GSDatas.h"
#include "game/server/TimeManager.h"
#include "game/statics/GSStatics.h"
#include "tests/game/ui/PopupFixture.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

TEST(WaterMarkTest, TextShowsVersionAndUserOrADot) {
    // No user at all prints a dot, while a user with an empty name prints nothing, which leaves "v
    // " with its trailing blank.
    EXPECT_EQ(WaterMark::MakeText("1.4.2", std::string("u42")), "v1.4.2 u42");
    EXPECT_EQ(WaterMark::MakeText("1.4.2", std::nullopt), "v1.4.2 .");
    EXPECT_EQ(WaterMark::MakeText("", std::string()), "v ");
}

TEST(WaterMarkTest, ColourFollowsTheDeployLevel) {
    // PROD alone passes the template colour through; the other three levels replace it, alpha
    // included.
    const dv::Color templateColor{0.2f, 0.3f, 0.4f, 0.5f};
    EXPECT_EQ(WaterMark::ColorFor(EDeploy::TEST, templateColor), (dv::Color{0, 1, 1, 1}));
    EXPECT_EQ(WaterMark::ColorFor(EDeploy::DEV, templateColor), (dv::Color{1, 1, 1, 1}));
    EXPECT_EQ(WaterMark::ColorFor(EDeploy::STAGE, templateColor), (dv::Color{1, 0, 0, 1}));
    EXPECT_EQ(WaterMark::ColorFor(EDeploy::PROD, templateColor), templateColor);
}

TEST(WaterMarkTest, RefreshesOnceASecondOfSmoothedTime) {
    // The caller owns the counter and hands it in again each frame. 150 frames of 0.02 s are about
    // 3 s, yet only two refreshes fall in them: the third is still due, with elapsed close to a
    // full second.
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
    // With no GSDatas object the user counts as missing and gives the dot. Reading the text must
    // not create that object, which the lookup below confirms; once Instance() has made it, the
    // user is merely empty and the dot goes.
    EXPECT_EQ(WaterMark::CurrentText(), "v2.0.1 .");
    EXPECT_EQ(TheEngine->FindObjectOfType<GSDatas>(true), nullptr);
    GSDatas::Instance();
    EXPECT_EQ(WaterMark::CurrentText(), "v2.0.1 ");
    // Back to the default info, so the version does not reach later tests.
    dv::Application::Configure({});
}

class EnglishSource final : public ILocaleSource {
public:
    std::string GetLocaleCode() const override { return "en"; }
};

// The remaining-time texts in English, with the one row the countdown's end needs.
class WaterMarkCountdownTest : public dv::test::EngineTest {
protected:
    WaterMarkCountdownTest() {
        LocaleExtensions::SetLocaleSource(std::make_shared<EnglishSource>());
        GSStatics::Instance()->Parse(
            Json::parse(R"({"data":{"locale":{"data":[{"key":"10004","en_US":"Ended"}]}}})"), true, nullptr);
    }
    ~WaterMarkCountdownTest() override { LocaleExtensions::SetLocaleSource(nullptr); }
};

TEST_F(WaterMarkCountdownTest, TheWatermarkCountsDownToItsResetByTheServerClock) {
    using namespace std::chrono_literals;
    const DateTime server = TimeManager::GetTimeFromUnixTimeStamp(1700000000, false);
    // Both moments are passed in, so the device's own clock plays no part. 90 s ahead reads 1:30
    // without a locale row; a reset one second in the past reads the text of row 10004.
    EXPECT_EQ(WaterMark::RemainRefreshTime(server + 90s, server), 90s);
    EXPECT_EQ(WaterMark::RemainRefreshTimeString(server + 90s, server), "1:30");
    EXPECT_EQ(WaterMark::RemainRefreshTimeString(server - 1s, server), "Ended");
}

// The watermark must stay readable over whatever the game puts up: popups, their dim
// layer and the scene curtain all sort on layers of their own.
class WaterMarkOnTopTest : public test::PopupTest {};

TEST_F(WaterMarkOnTopTest, TheWatermarkDrawsOverPopupsTheDimLayerAndTheCurtain) {
    // Registered first, so that the template is there when Instance() makes the watermark.
    WaterMark::RegisterTemplate();
    WaterMark* mark = WaterMark::Instance();
    ASSERT_NE(mark, nullptr);
    // Switched on by hand, so the order is checked whatever the watermark's default state is.
    mark->IsOff = false;
    mark->_txtWatermark->Owner()->SetActive(true);
    ASSERT_NE(ShowTest("over"), nullptr);
    dv::SceneObject* curtain = dv::Templates::Instantiate("Loadings/SceneLoading");
    ASSERT_NE(curtain, nullptr);
    curtain->SetActive(true);
    Settle();
    ASSERT_TRUE(Manager->IsDimmedVisible());
    const std::vector<dv::Canvas*> roots = dv::Canvas::RootsInDrawingOrder();
    ASSERT_GE(roots.size(), 4u) << "the watermark, the dim layer, the popup and the curtain";
    // The root drawn last lies on top of the others.
    EXPECT_EQ(roots.back()->Owner(), mark->Owner());
}

}  // namespace
}  // namespace deepvein
