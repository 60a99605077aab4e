/*
 * Checks how a saved time stamp becomes whole seconds away and then earnings, and when it must
 * not. The manager tests put the stamp into the save before they create the manager; its Start
 * measures the stamp in the first frame, and the end of that frame pays out. Results are read from
 * TotalSecond and by counting log lines. The last test stands apart and checks the popup's texts
 * in each language.
 */
#include "game/mine/offline/OfflineEarningsManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/data/LocalTicks.h"
#include "game/mine/offline/OfflineEarningsPopup.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

class OfflineEarningsManagerTest : public test::GameDataFacadeTest {
protected:
    // The stamp has to be in the user data before the first frame, when Start reads it. No frame
    // runs here, so the caller gets a manager that has measured nothing yet.
    OfflineEarningsManager* StartWithStamp(std::int64_t inOfflineTime) {
        GameDataManager* facade = MakeFacade();
        facade->GetUserData().OfflineTime = inOfflineTime;
        return dv::SceneObject::Create("offline")->AddComponent<OfflineEarningsManager>();
    }
    long CountInfo(std::string_view inFragment) const {
        const auto lines = Logs.Texts(dv::ELogLevel::Info);
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& inLine) {
            return inLine.find(inFragment) != std::string::npos;
        });
    }
};

TEST_F(OfflineEarningsManagerTest, TimeAwayBecomesEarningsAtTheEndOfTheFirstFrame) {
    // Saved 3 h 20 min 30.7 s ago.
    const std::int64_t away = (3 * 3600 + 20 * 60 + 30) * LocalTicks::TICKS_PER_SECOND + 7'000'000;
    OfflineEarningsManager* manager = StartWithStamp(LocalTicks::Now() - away);
    manager->CalculateTimeOffline();
    // 12030.7 s away counts as 12030: the fraction is dropped, not rounded up to 12031.
    EXPECT_FLOAT_EQ(manager->TotalSecond, 12030.0f);
    EXPECT_EQ(CountInfo("오프라인 시간: 12030초"), 1);

    Frames(1);  // Start measures again, the end of the frame pays out
    EXPECT_FLOAT_EQ(manager->TotalSecond, 0.0f);
    // 12030 s at 1000 a second. TotalSecond is back at 0, so later frames find nothing left to
    // pay.
    EXPECT_EQ(manager->Earnings(), BigNumber(12030000));
    EXPECT_EQ(CountInfo("[OfflineEarningsManager.Earnings]: 12M"), 1);
    Frames(3);
    EXPECT_EQ(CountInfo("[OfflineEarningsManager.Earnings]: "), 1) << "earned once";
}

TEST_F(OfflineEarningsManagerTest, AFirstRunMeasuresNothing) {
    OfflineEarningsManager* manager = StartWithStamp(0);
    Frames(2);
    EXPECT_FLOAT_EQ(manager->TotalSecond, 0.0f);
    EXPECT_EQ(CountInfo("오프라인 시간"), 0);
    EXPECT_EQ(CountInfo("[OfflineEarningsManager.Earnings]"), 0);
}

TEST_F(OfflineEarningsManagerTest, AStampInTheFutureNeverEarns) {
    OfflineEarningsManager* manager = StartWithStamp(LocalTicks::Now() + 600 * LocalTicks::TICKS_PER_SECOND);
    Frames(2);
    // A negative span is kept, not cleared to 0. The bound is a second short of 600 because the
    // clock moves on during the two frames.
    EXPECT_LE(manager->TotalSecond, -599.0f);
    EXPECT_EQ(CountInfo("[OfflineEarningsManager.Earnings]"), 0);
}

TEST_F(OfflineEarningsManagerTest, AStampThatIsNoDateIsReportedAndChangesNothing) {
    OfflineEarningsManager* manager = StartWithStamp(LocalTicks::MAX_TICKS + 1);
    // A mark other than 0, so a reset on the failing path would show.
    manager->TotalSecond = 3;
    manager->CalculateTimeOffline();
    EXPECT_FLOAT_EQ(manager->TotalSecond, 3.0f);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "시간 계산 중 오류 발생: "));
}

TEST_F(OfflineEarningsManagerTest, FocusLossAndPauseMeasureFromTheStampButOweNothingWhileFramesRun) {
    StartWithStamp(LocalTicks::Now() - 50 * LocalTicks::TICKS_PER_SECOND);
    Frames(1);
    EXPECT_EQ(CountInfo("오프라인 시간: 50초"), 1);
    // Losing focus saves (a new stamp) and measures from the stamp in memory; a repeat is ignored.
    dv::Application::SetFocus(false);
    dv::Application::SetFocus(false);
    // One line from Start and one from the first focus loss; the fragment holds no number, so it
    // counts measurements of any length.
    EXPECT_EQ(CountInfo("오프라인 시간"), 2);
    // An hour unfocused with frames running is play, not time away: the game earned it live.
    TheEngine->RunFor(3600);
    dv::Application::SetFocus(true);
    EXPECT_EQ(CountInfo("오프라인 시간"), 2) << "a return measures nothing";
    dv::Application::SetPause(true);
    EXPECT_EQ(CountInfo("오프라인 시간"), 3);
    dv::Application::SetPause(false);
    EXPECT_EQ(GameDataManager::Instance()->OwedTimeAway(), 0) << "the frames ran all along: nothing is owed";
}

TEST(OfflineEarningsPopupTest, EveryLanguageHasEveryTextAndItsTimePlace) {
    for (const char* language : {"en", "ko", "ja", "pt"}) {
        SCOPED_TRACE(language);
        const auto& texts = OfflineEarningsPopup::TextsFor(language);
        for (const char* text : {texts.Title, texts.Away, texts.Button, texts.Capped, texts.NoForeman,
                                 texts.NothingSold, texts.Close}) {
            // Has to stop the test here: building a string_view from a null pointer is undefined.
            ASSERT_NE(text, nullptr);
            EXPECT_GT(std::string_view(text).size(), 1u);
        }
        EXPECT_NE(std::string_view(texts.Away).find("{0}"), std::string_view::npos);
        EXPECT_NE(std::string_view(texts.Capped).find("{0}"), std::string_view::npos);
    }
}

}  // namespace
}  // namespace deepvein
