// Time away is owed from the moment it is measured until the save that pays it: at start
// since the last save's stamp, and whenever frames resume after a wall-clock gap.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalTicks.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

class OwedTimeAwayTest : public test::GameDataFacadeTest {
protected:
    /// A new launch inSeconds after this run's clock says now; a kill when nothing quits first.
    /// Half a millisecond more keeps the whole seconds clear of the frames' rounding.
    GameDataManager* StartAgainAfter(double inSeconds) {
        const auto at = Clock->UtcNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                              std::chrono::duration<double>(inSeconds + 0.0005));
        TheEngine.reset();
        auto clock = std::make_unique<dv::SimulatedClock>();
        clock->SetStartTime(at);
        Clock = clock.get();
        TheEngine = std::make_unique<dv::Engine>(std::move(clock));
        Folder.Install();
        return MakeFacade();
    }
    std::int64_t StoredOwed() { return Stored("USER_DATA", "user_data").value("OwedOfflineSeconds", -1); }
};

TEST_F(OwedTimeAwayTest, AbsencesAddUpAcrossStartsThatPayNothing) {
    GameDataManager* facade = MakeFacade();
    facade->ForceSave();
    // An hour away, then a start that never reaches the mine and saves at its quit ten seconds in.
    facade = StartAgainAfter(3600);
    EXPECT_EQ(facade->OwedTimeAway(), 3600);
    TheEngine->RunFor(10);
    facade->ForceSave();
    EXPECT_EQ(StoredOwed(), 3600) << "the debt is saved with the stamp that replaced its measure";
    facade = StartAgainAfter(20);
    EXPECT_EQ(facade->OwedTimeAway(), 3620);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "[GameDataManager] Time away owed: 20 s (3620 s in all)"));
}

TEST_F(OwedTimeAwayTest, AKillBeforeAnySaveLeavesTheAbsenceToBeMeasuredAgain) {
    GameDataManager* facade = MakeFacade();
    facade->ForceSave();
    facade = StartAgainAfter(3600);
    EXPECT_EQ(facade->OwedTimeAway(), 3600);
    TheEngine->RunFor(5);  // no save: killed
    facade = StartAgainAfter(30);
    EXPECT_EQ(facade->OwedTimeAway(), 3635) << "the old stamp still counts, the unsaved debt is not doubled";
}

TEST_F(OwedTimeAwayTest, OnlyAGapBetweenFramesIsTimeAwayNotFocusLoss) {
    GameDataManager* facade = MakeFacade();
    TheEngine->RunFor(1);
    dv::Application::SetFocus(false);
    TheEngine->RunFor(600);  // unfocused but running: the mine earned it live
    dv::Application::SetFocus(true);
    EXPECT_EQ(facade->OwedTimeAway(), 0);

    struct Case {
        double Gap;
        std::int64_t Owed;
    };
    // Up to the gap threshold a frame was only slow; beyond it the whole gap was away.
    for (const Case c : {Case{GameDataManager::AWAY_GAP_SECONDS - 0.1, 0}, Case{900.5, 900}, Case{6, 906}}) {
        Clock->Suspend(c.Gap);
        TheEngine->RunFrames(2);
        EXPECT_EQ(facade->OwedTimeAway(), c.Owed) << "after a gap of " << c.Gap << " s";
    }
}

TEST_F(OwedTimeAwayTest, PayingTakesOnlyThePaidSecondsAndSavesGoldAndDebtTogether) {
    GameDataManager* facade = MakeFacade();
    facade->ForceSave();
    facade = StartAgainAfter(1000);
    facade->CollectGold(BigNumber(5));
    // An absence measured while the payout was on screen stays owed after it.
    Clock->Suspend(300);
    TheEngine->RunFrames(2);
    ASSERT_EQ(facade->OwedTimeAway(), 1300);
    facade->PayTimeAway(1000, BigNumber(777));
    EXPECT_EQ(facade->OwedTimeAway(), 300);
    EXPECT_EQ(StoredOwed(), 300);
    EXPECT_EQ(Stored("USER_DATA", "user_data")["Gold"]["value"], "782");
    // The process ends right after: nothing is paid twice, nothing lost.
    facade = StartAgainAfter(0);
    EXPECT_EQ(facade->GetCurrentGold(), BigNumber(782));
    EXPECT_EQ(facade->OwedTimeAway(), 300);
}

TEST_F(OwedTimeAwayTest, SettingTheClockBackEarnsNothingUntilItPassesTheStampAgain) {
    GameDataManager* facade = MakeFacade();
    TheEngine->RunFor(1);
    facade->ForceSave();
    const std::int64_t stamp = facade->GetUserData().OfflineTime;
    // Two hours back: nothing is owed, and the saves keep the later stamp.
    facade = StartAgainAfter(-7200);
    EXPECT_EQ(facade->OwedTimeAway(), 0);
    facade->ForceSave();
    EXPECT_EQ(Stored("USER_DATA", "user_data")["OfflineTime"], stamp);
    // Set right again three hours later: only the hour past the stamp is away.
    facade = StartAgainAfter(3 * 3600);
    EXPECT_EQ(facade->OwedTimeAway(), 3600);
}

}  // namespace
}  // namespace deepvein
