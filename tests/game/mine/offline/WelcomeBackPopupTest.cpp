// The welcome-back popup in the mine pays what it shows exactly once, however it goes: here it is
// destroyed unclosed, as clearing every popup for a server alert does.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/mine/offline/OfflineEarningsManager.h"
#include "game/mine/offline/OfflineEarningsPopup.h"
#include "game/mine/offline/OfflineEarningsRate.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SimplePopup.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {
using test::Row;

class WelcomeBackPopupTest : public test::MineSceneTest {
protected:
    long Payments() const {
        const auto lines = Logs.Texts(dv::ELogLevel::Info);
        return std::count_if(lines.begin(), lines.end(), [](const std::string& inLine) {
            return inLine.rfind("[OfflineEarningsManager.Pay]", 0) == 0;
        });
    }
    OfflineEarningsPopup* Shown() { return PopupManager::Instance()->GetPopup<OfflineEarningsPopup>(); }
};

TEST_F(WelcomeBackPopupTest, APopupDestroyedUnclosedPaysOnceAndTheNextStartOwesNothing) {
    Statics(Row{}, Row{}, Row{});
    SaveShafts(1);
    HireAll(1);
    OfflineEarningsPopup::RegisterTemplate();
    PopupManager::Instance()->Initialize();
    OfflineEarningsManager::Instance();
    OpenMine();  // files the elevator and the warehouse, whose foremen wait for them
    const BigNumber amount = OfflineEarningsRate::ForSavedMine(3600);
    ASSERT_GT(amount, BigNumber(0));
    Facade()->OweTimeAway(3600);  // as a suspended phone's return measures it
    ASSERT_TRUE(RunUntil([this] { return Shown() != nullptr; }, 5));
    EXPECT_EQ(Payments(), 0) << "shown, not yet paid";

    const BigNumber before = Facade()->GetCurrentGold();
    SimplePopup::CloseAll();
    Frames(1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Facade()->GetCurrentGold(), before + amount);
    EXPECT_EQ(Facade()->OwedTimeAway(), 0);
    Frames(120);
    EXPECT_EQ(Payments(), 1);
    EXPECT_EQ(Shown(), nullptr) << "nothing is owed, so nothing is offered again";

    NextStart();
    EXPECT_GE(Facade()->GetCurrentGold(), before + amount)
        << "the payment was saved with the debt it cleared";
    EXPECT_LT(Facade()->OwedTimeAway(), OfflineEarningsManager::MIN_SHOWN_SECONDS);
}

}  // namespace
}  // namespace deepvein
