// The column the scene builds from the records, buying shafts in place, the camera's
// size per screen shape, and what a facility offers at the ends of the tables.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/common/DevSwitches.h"
#include "game/mine/facilities/UpgradeArrow.h"
#include "game/mine/ore/OreDevSwitches.h"
#include "game/mine/ore/OreStorage.h"
#include "game/mine/scene/InGameMainUI.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/PopupTemplates.h"
#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {
using test::Row;

// Builds the mine from static tables and saved records, then reads the live shafts, buttons and
// gold back and compares them with what those inputs should give. The order matters: the tables
// come first, then any saved record, then OpenMine, because the scene takes its column from what
// is stored at that moment. Gold is handed out after opening, and frames are run before anything
// that is refreshed or replaced over time is read. NextStart begins another run within one test.
// The camera and arrow tests call static functions and need no scene.
class InGameSceneTest : public test::MineSceneTest {
protected:
    // (step, open) of every shaft in column order.
    std::vector<std::pair<int, bool>> Column() {
        // Handles to shafts that are gone give null, and a replaced shaft can still be listed
        // while it is being destroyed. Both are skipped, so a step counts once during a swap.
        std::vector<std::pair<int, bool>> out;
        for (const auto& handle : Shafts()->Shafts())
            if (Shaft* s = handle.Get(); s && !s->IsDestroying())
                out.emplace_back(s->Data()->Step, s->Data()->IsOpen);
        return out;
    }
    // Steps of the shafts showing a buy button.
    std::vector<int> BuyButtons() {
        // Returns a list and not a single step, so a test notices a second buy button as well as a
        // missing one.
        std::vector<int> out;
        for (const auto& handle : Shafts()->Shafts())
            if (Shaft* s = handle.Get(); s && !s->IsDestroying() && s->ShowsBuyButton())
                out.push_back(s->Data()->Step);
        return out;
    }
    // The column as it should be: open steps first, closed ones after, counted from 1. Expected(3,
    // 5) gives steps 1 to 3 open and 4 to 8 closed.
    static std::vector<std::pair<int, bool>> Expected(int inOpen, int inClosed) {
        std::vector<std::pair<int, bool>> out;
        for (int step = 1; step <= inOpen + inClosed; ++step) out.emplace_back(step, step <= inOpen);
        return out;
    }
    // Looks at the button's own active flag only, not at its parents. A button that is gone counts
    // as not shown.
    static bool Shown(const dv::Handle<dv::Button>& inButton) {
        return inButton.Get() && inButton->Owner()->ActiveSelf();
    }
};

TEST_F(InGameSceneTest, ANewPlayerGetsShaftOneAndFiveClosedShaftsWithTheBuyButtonOnShaftTwo) {
    Statics(Row{}, Row{}, Row{});
    OpenMine();
    EXPECT_EQ(Column(), Expected(1, 5));
    EXPECT_EQ(BuyButtons(), std::vector<int>{2});
    // Six shafts stand in the column but one record exists: closed shafts are scenery until they
    // are bought.
    EXPECT_EQ(Facade()->GetAllShafts(GSStatics::MAP_ID).size(), 1u) << "shaft 1 is filed";
    EXPECT_NE(TheElevator(), nullptr);
    EXPECT_NE(TheWarehouse(), nullptr);
    for (int step = 2; step <= 6; ++step) {
        // Shafts hang 205 units apart below shaft 1: step 2 sits at -205 and step 6 at -1025.
        EXPECT_EQ(ShaftAt(step)->GetLocalPosition().Y, -205.f * static_cast<float>(step - 1)) << step;
        EXPECT_TRUE(ShaftAt(step)->Miners().empty()) << "a closed shaft has no crew";
    }
}

TEST_F(InGameSceneTest, ThreeSavedShaftsGiveShaftsOneToThreeAndClosedFourToEight) {
    Statics(Row{}, Row{}, Row{});
    SaveShafts(3);
    OpenMine();
    // The count of closed shafts stays at five and follows the deepest open one, so three records
    // give eight shafts.
    EXPECT_EQ(Column(), Expected(3, 5));
    EXPECT_EQ(BuyButtons(), std::vector<int>{4});
}

TEST_F(InGameSceneTest, BuyingShaftFourReplacesItsClosedShaftInPlaceAndMovesTheBuyButton) {
    Statics(Row{}, Row{}, Row{});
    SaveShafts(3);
    OpenMine();
    // After the purchase this pointer serves only as an address to compare with. The closed shaft
    // is replaced, so it must not be dereferenced once the frames have run.
    Shaft* closed = ShaftAt(4);
    // Copied before buying, while the closed shaft surely still exists.
    const dv::Vector3 where = closed->GetLocalPosition();
    // Exactly the price, so a balance of zero further down shows that it was taken in full.
    Facade()->CollectGold(BigNumber(4000));
    closed->AddShaft();
    Frames(2);
    EXPECT_EQ(Column(), Expected(4, 5)) << "closed 5 to 9";
    EXPECT_EQ(ShaftAt(4)->GetLocalPosition(), where);
    EXPECT_NE(ShaftAt(4), closed);
    EXPECT_FALSE(ShaftAt(4)->Miners().empty());
    EXPECT_EQ(BuyButtons(), std::vector<int>{5});
    EXPECT_TRUE(Facade()->GetCurrentGold().IsZero()) << "shaft 4 costs 4000";
    EXPECT_EQ(Facade()->GetAllShafts(GSStatics::MAP_ID).size(), 4u);
}

TEST_F(InGameSceneTest, ShaftsStopWhereTheUnlockTableEnds) {
    // The numbers after the rows are the shaft steps with upgrade rows, the levels per step and
    // the extent of the unlock table. Here shaft 2 is the last that can be unlocked, although
    // upgrades reach step 10.
    Statics(Row{}, Row{}, Row{}, 10, 3, 2);
    OpenMine();
    EXPECT_EQ(Column(), Expected(1, 1)) << "no closed shaft without an unlock row";
    EXPECT_EQ(BuyButtons(), std::vector<int>{2});
    Facade()->CollectGold(BigNumber(2000));
    ShaftAt(2)->AddShaft();
    Frames(2);
    EXPECT_EQ(Column(), Expected(2, 0));
    EXPECT_TRUE(BuyButtons().empty());
}

// The shipped unlock table has a row past the deepest shaft step; that row must not offer a
// shaft the upgrade table cannot work.
TEST_F(InGameSceneTest, ShaftsStopWhereTheUpgradeTableEnds) {
    // The reverse case: the unlock table reaches step 3 but upgrades end at step 2. The shorter
    // table decides, so shaft 3 must not appear.
    Statics(Row{}, Row{}, Row{}, 2, 3, 3);
    // Starts before the mine opens, so errors logged while the column is built count too.
    dv::LogCapture log;
    OpenMine();
    EXPECT_EQ(Column(), Expected(1, 1)) << "no closed shaft for a step without upgrade rows";
    Facade()->CollectGold(BigNumber(2000));
    ShaftAt(2)->AddShaft();
    Frames(2);
    EXPECT_EQ(Column(), Expected(2, 0));
    EXPECT_TRUE(BuyButtons().empty());
    EXPECT_TRUE(log.Texts(dv::ELogLevel::Error).empty());
}

TEST_F(InGameSceneTest, AnUpgradeAtExactlyThePricePaysItAllAndAddsTheNewLevelsMiners) {
    // The callback edits each level's row: level 1 gets two miners and level 2 gets three, so the
    // upgrade must add exactly one.
    Statics(Row{}, Row{}, Row{}, 10, 3, 10, [](int inLevel, test::Row& ioRow) { ioRow.Cnt = inLevel + 1; });
    SaveShafts(1);
    OpenMine();
    Shaft* shaft = ShaftAt(1);
    ASSERT_EQ(shaft->Miners().size(), 2u);
    Facade()->CollectGold(BigNumber(60));
    // The upgrade buttons are read after a frame has run with the new gold. Level, gold and crew
    // below are read straight after OnUpgrade, so they must change within the call itself.
    Frames(1);
    EXPECT_TRUE(Shown(shaft->_btnUpgrade)) << "gold equal to the price";
    EXPECT_FALSE(Shown(shaft->_btnUpgradeDisable));
    shaft->OnUpgrade();
    EXPECT_EQ(shaft->Data()->Level, 2);
    EXPECT_TRUE(Facade()->GetCurrentGold().IsZero());
    EXPECT_EQ(shaft->Miners().size(), 3u) << "the row of level 2 has 3 miners";
    Frames(1);
    EXPECT_FALSE(Shown(shaft->_btnUpgrade));
    EXPECT_TRUE(Shown(shaft->_btnUpgradeDisable));
}

TEST_F(InGameSceneTest, OnlyTheLastLevelShowsMaxAndTheOneBeforeItStillUpgrades) {
    // Saved is the level on file, Price the label expected for it, and After the level once
    // OnUpgrade was called. Saved equal to After marks the dead end.
    struct LevelCase {
        int Saved;
        const char* Price;
        int After;
    };
    // A table of three levels: the last one is the only dead end.
    for (const LevelCase& c : {LevelCase{2, "60", 3}, LevelCase{3, "MAX", 3}}) {
        SCOPED_TRACE(c.Saved);
        Statics(Row{}, Row{}, Row{}, 10, 3);
        // Filed after the tables and before the mine opens, so shaft 1 starts at the saved level.
        Facade()->FacilityManager()->SaveFacility(std::make_shared<LocalUserFacility>(
            GSStatics::MAP_ID, FacilityType::Shaft, 1, c.Saved, BigNumber()));
        OpenMine();
        Facade()->CollectGold(BigNumber(1000));
        const BigNumber before = Facade()->GetCurrentGold();
        Frames(2);
        Shaft* shaft = ShaftAt(1);
        EXPECT_EQ(shaft->_txtLevelCost->Content, c.Price);
        // Both buttons carry the same label, although only one of them is shown at a time.
        EXPECT_EQ(shaft->_txtLevelCostDisable->Content, c.Price);
        const bool last = c.Saved == c.After;
        EXPECT_EQ(Shown(shaft->_btnUpgrade), !last);
        EXPECT_EQ(Shown(shaft->_btnUpgradeDisable), last);
        // Called directly even when the button is hidden: at level 3 the method itself has to
        // refuse and leave the gold alone.
        shaft->OnUpgrade();
        Frames(1);
        EXPECT_EQ(shaft->Data()->Level, c.After);
        EXPECT_EQ(Facade()->GetCurrentGold(), last ? before : before - BigNumber(60))
            << "the price is paid once, or not at all";
        EXPECT_EQ(shaft->_txtLevelCost->Content, "MAX") << "after the last upgrade too";
        // Both cases share one fixture, so the second needs a fresh start before it sets its
        // tables and opens the mine again.
        NextStart();
        Shaft::SetRewardBox(true);
    }
}

TEST_F(InGameSceneTest, AHiredForemanIsALevelOneJuniorWithTheMiningBoostAndStaysHiredAfterARelaunch) {
    Statics(Row{}, Row{}, Row{});
    OpenMine();
    // Just enough for two foremen: 500 + 700 = 1200. The warehouse's attempt further down then
    // meets an empty purse.
    Facade()->CollectGold(BigNumber(1200));
    ShaftAt(1)->EquipForeman();
    TheElevator()->EquipForeman();
    // The casts give both list entries one type; a braced list of a Shaft pointer and an Elevator
    // pointer would not compile here.
    for (BaseFacility* facility :
         {static_cast<BaseFacility*>(ShaftAt(1)), static_cast<BaseFacility*>(TheElevator())}) {
        ASSERT_TRUE(facility->HasForeman());
        const auto& foreman = facility->ForemanData();
        EXPECT_EQ(foreman->Rank, EForemanRank::Junior);
        EXPECT_EQ(foreman->BoostType, EForemanBoostType::MiningSpeedBoost);
        EXPECT_EQ(foreman->Level, 1);
    }
    EXPECT_EQ(Facade()->GetCurrentGold(), BigNumber(0)) << "500 for the shaft's, 700 for the elevator's";
    TheWarehouse()->EquipForeman();
    EXPECT_FALSE(TheWarehouse()->HasForeman()) << "900 is more than the player has";

    // The tables are set again but no gold or foreman is given, so whatever the reopened mine
    // shows must come from what the first run stored.
    NextStart();
    Statics(Row{}, Row{}, Row{});
    Shaft::SetRewardBox(true);
    OpenMine();
    EXPECT_EQ(Facade()->GetCurrentGold(), BigNumber(0));
    ASSERT_TRUE(ShaftAt(1)->HasForeman());
    EXPECT_EQ(ShaftAt(1)->ForemanData()->Rank, EForemanRank::Junior);
    EXPECT_EQ(ShaftAt(1)->ForemanData()->BoostType, EForemanBoostType::MiningSpeedBoost);
    EXPECT_TRUE(TheElevator()->HasForeman());
    EXPECT_FALSE(TheWarehouse()->HasForeman());
}

TEST_F(InGameSceneTest, NotEnoughGoldChangesNothing) {
    Statics(Row{}, Row{}, Row{});
    OpenMine();
    // One short of the upgrade price of 60, and far below the price of a foreman.
    Facade()->CollectGold(BigNumber(59));
    ShaftAt(1)->OnUpgrade();
    ShaftAt(2)->AddShaft();
    ShaftAt(1)->EquipForeman();
    Frames(2);
    EXPECT_EQ(ShaftAt(1)->Data()->Level, 1);
    EXPECT_EQ(Column(), Expected(1, 5));
    EXPECT_FALSE(ShaftAt(1)->HasForeman());
    EXPECT_EQ(Facade()->GetCurrentGold(), BigNumber(59));
}

struct CameraCase {
    int Width, Height;
    float Size;
};

// Narrow screens up to 9:16 get 768 and square or wider ones 512. The value between fits a
// straight line: 1080 x 1440 is 0.75, three sevenths of the way from 0.5625 to 1, and 768 - 256 *
// 3/7 is 658.29.
TEST(InGameCameraTest, TheCameraSizeFollowsTheScreenShape) {
    for (const CameraCase& c :
         {CameraCase{1080, 1920, 768}, CameraCase{540, 960, 768}, CameraCase{1080, 1440, 658.29f},
          CameraCase{1000, 1000, 512}, CameraCase{1920, 1080, 512}, CameraCase{720, 1600, 768}}) {
        // Both sides become floats before dividing; as integers 1080 / 1920 would be 0.
        EXPECT_NEAR(InGameMain::CameraSizeFor(static_cast<float>(c.Width) / static_cast<float>(c.Height)),
                    c.Size, 0.01f)
            << c.Width << " x " << c.Height;
    }
}

// At a price of 40 the steps lie at 40, 400 and 2000. Each is tried with one gold less and with
// the exact amount, and 100000 shows that three is the most.
TEST(UpgradeArrowTest, ArrowsCountThePriceOnceTenAndFiftyTimesOver) {
    const BigNumber price(40);
    for (auto [gold, arrows] : std::vector<std::pair<int, int>>{
             {39, 0}, {40, 1}, {399, 1}, {400, 2}, {1999, 2}, {2000, 3}, {100000, 3}})
        EXPECT_EQ(UpgradeArrow::ArrowsFor(BigNumber(gold), price), arrows) << gold;
}

TEST_F(InGameSceneTest, TheBuiltMineTakesDownTheCurtainTheTitlePutUp) {
    PopupTemplates::Register();
    Statics(Row{}, Row{}, Row{});
    Facade();
    LoadingManager::Instance()->ShowScene();
    // Without a curtain to begin with, the wait below would succeed at once and prove nothing.
    ASSERT_TRUE(LoadingManager::Instance()->IsScene());
    OpenMine();
    EXPECT_TRUE(RunUntil([] { return !LoadingManager::Instance()->IsScene(); }, 5))
        << "the curtain would hide the mine for good";
}

TEST_F(InGameSceneTest, TheOverlaysZeroSwitchEmptiesTheElevatorsPileAndShowsZero) {
    Statics(Row{}, Row{}, Row{});
    // The pile starts with 100 gold, so a label of "0" can only come from the switch and not from
    // an empty elevator.
    Facade()->FacilityManager()->SaveFacility(
        std::make_shared<LocalUserFacility>(GSStatics::MAP_ID, FacilityType::Elevator, 1, 1, BigNumber(100)));
    OreDevSwitches::Current().IsZeroElevatorPile = true;
    OpenMine();
    Frames(120);
    // The switch is shared state, so it is put back before the checks and does not reach the next
    // test.
    OreDevSwitches::Current().IsZeroElevatorPile = false;
    EXPECT_EQ(TheElevator()->_txtDepositGold.Get()->Content, "0");
    EXPECT_EQ(TheElevator()->_oreStorage.Get()->GetStackCount(), 0);
    EXPECT_EQ(TheElevator()->Data()->Gold, BigNumber(100)) << "only the picture is zeroed";
}

TEST_F(InGameSceneTest, TheHiddenMenusSwitchShowsTheMenuBarAndTheWayBackToTheTitle) {
    Statics(Row{}, Row{}, Row{});
    OpenMine();
    Frames(2);
    auto* ui = TheEngine->FindObjectOfType<InGameMainUI>(true);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->_menu.Get(), nullptr) << "the mine has no menu bar to show";
    ASSERT_NE(ui->_btnGoToTitle.Get(), nullptr) << "the mine has no way back to the title";
    // Going back to true shows that hiding can be undone, and it leaves the title button visible
    // for the click below.
    for (bool hiddenMenus : {true, false, true}) {
        MenuDevSwitches::Current().ShowHiddenMenus = hiddenMenus;
        Frames(2);
        EXPECT_EQ(ui->_menu->Owner()->ActiveInHierarchy(), hiddenMenus);
        EXPECT_EQ(ui->_btnGoToTitle->Owner()->ActiveInHierarchy(), hiddenMenus);
    }
    InGameMenu* menu = ui->_menu.Get();
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(menu->_buttons.size(), menu->_highlights.size());
    EXPECT_EQ(menu->_buttons.size(), 5u) << "one button per menu type";
    EXPECT_EQ(menu->Current(), EInGameMenuType::Home);
    for (std::size_t i = 0; i < menu->_highlights.size(); ++i) {
        EXPECT_EQ(menu->_buttons[i]->Index, static_cast<int>(i));
        EXPECT_EQ(menu->_highlights[i]->ActiveSelf(), i == static_cast<std::size_t>(EInGameMenuType::Home));
    }

    int titleBuilds = 0;
    // Stands in for the title scene with a builder that only counts, so one click can be seen to
    // build it exactly once.
    dv::SceneManager::Register("TitleScene", [&titleBuilds] { ++titleBuilds; });
    dv::PointerEventData click;
    // Hands the click straight to the button; no pointer position or hit test is involved.
    ui->_btnGoToTitle->OnPointerClick(click);
    Frames(2);
    EXPECT_EQ(titleBuilds, 1);
    EXPECT_EQ(dv::SceneManager::ActiveSceneName(), "TitleScene");
}

}  // namespace
}  // namespace deepvein
