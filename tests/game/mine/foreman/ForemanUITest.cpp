// The foreman panel over a foreman's life: the hire offer, the status line and its gauge.
#include "game/mine/foreman/ForemanUI.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/mine/foreman/ForemanTemplates.h"
#include "game/statics/GSStatics.h"
#include "tests/game/data/GameDataFacadeTest.h"
#include "tests/game/locale/ShippedLocale.h"

namespace deepvein {
namespace {

// Holds a panel on a canvas, a game data facade and a price row. The panel's two callbacks only
// count their calls, so a press changes neither gold nor foremen.
class ForemanUITest : public test::GameDataFacadeTest {
protected:
    ForemanUITest() {
        // The shipped texts are loaded before the panel is built, because the tests compare the
        // words it shows.
        GSStatics::Instance()->Parse(Json{{"data", {{"locale", test::ShippedLocaleTable()}}}}, true, nullptr);
        Facade = MakeFacade();
        auto* canvas = dv::SceneObject::Create("Canvas");
        canvas->AddComponent<dv::RectTransform>();
        canvas->AddComponent<dv::Canvas>();
        Panel = ForemanTemplates::BuildForemanPanel(canvas)->GetComponent<ForemanUI>();
        Panel->Initialize([this] { ++Activations; }, [this] { ++Hires; });
        Row = std::make_shared<StepUnlockStatic>();
        // The three prices differ, so a panel reading the wrong facility's cost shows the wrong
        // text.
        Row->shaft_manager_cost = BigNumber(1000);
        Row->elevator_manager_cost = BigNumber(2500);
        Row->warehouse_manager_cost = BigNumber(1'500'000);
        Frames(1);
    }
    // Makes a foreman directly, without the hire button or its price. Rank is the one thing that
    // varies; the boost is Mining Speed.
    std::shared_ptr<LocalUserFacilityForeman> Hire(EForemanRank inRank) {
        return std::make_shared<LocalUserFacilityForeman>(1, FacilityType::Shaft, 1, inRank,
                                                          EForemanBoostType::MiningSpeedBoost, 1);
    }
    // Sets an exact balance: DepositGold takes away all the gold there is, then CollectGold adds
    // the wanted amount. Without the first step the amounts would add up from case to case.
    void SetGold(long inGold) {
        Facade->DepositGold(Facade->GetCurrentGold());
        Facade->CollectGold(BigNumber(inGold));
    }
    // Reads the button's own active flag, so a closed panel above it does not change the answer.
    bool Shown(const dv::Handle<dv::Button>& inButton) const { return inButton->Owner()->ActiveSelf(); }
    std::string Status() const { return Panel->_txtStatus->Content; }
    bool CanPress() const { return Panel->_btnActivate->Interactable; }

    GameDataManager* Facade;
    ForemanUI* Panel;
    std::shared_ptr<StepUnlockStatic> Row;
    int Activations = 0;
    int Hires = 0;
};

TEST_F(ForemanUITest, WithoutAForemanItOffersTheRowsPriceForTheFacilityKind) {
    const std::pair<FacilityType, const char*> cases[] = {
        {FacilityType::Shaft, "1K"}, {FacilityType::Elevator, "2.5K"}, {FacilityType::Warehouse, "1.5M"}};
    for (const auto& [type, price] : cases) {
        Panel->UpdateUI(nullptr, type, Row);
        // The price stands on both the normal and the greyed button. One is compared with the
        // row's own formatting, the other with a fixed text, so a mistake in the formatting is
        // caught too.
        EXPECT_EQ(Panel->_txtEquip->Content, Row->GetManagerCost(type).ToString());
        EXPECT_EQ(Panel->_txtEquipDisable->Content, price);
        EXPECT_TRUE(Panel->_noForemanPanel->ActiveSelf());
        EXPECT_FALSE(Panel->_foremanPanel->ActiveSelf());
    }
}

TEST_F(ForemanUITest, TheHireButtonShowsExactlyWhenThePlayerCanPay) {
    Panel->UpdateUI(nullptr, FacilityType::Shaft, Row);
    // The panel has to be open here, as a closed one leaves its buttons alone.
    Panel->SetActive(true);
    // 999 and 1000 lie on either side of the shaft's price of 1000. Dropping to 50 afterwards
    // shows that the offer is withdrawn again, not just made once.
    const std::pair<long, bool> cases[] = {{999, false}, {1000, true}, {50, false}, {1'000'000, true}};
    for (const auto& [gold, canPay] : cases) {
        SetGold(gold);
        Frames(1);
        EXPECT_EQ(Shown(Panel->_btnEquip), canPay) << gold;
        EXPECT_EQ(Shown(Panel->_btnEquipDisable), !canPay) << gold;
    }
}

TEST_F(ForemanUITest, AClosedShaftsPanelLeavesItsButtonsAsTheyWere) {
    Panel->UpdateUI(nullptr, FacilityType::Shaft, Row);
    Panel->SetActive(true);
    SetGold(5000);
    Frames(1);
    ASSERT_TRUE(Shown(Panel->_btnEquip));
    Panel->SetActive(false);
    // 10 is far below the price, so an open panel would swap to the greyed button on the next
    // frame.
    SetGold(10);
    Frames(3);
    EXPECT_TRUE(Shown(Panel->_btnEquip));
    EXPECT_FALSE(Shown(Panel->_btnEquipDisable));
}

TEST_F(ForemanUITest, WithAForemanBothHireButtonsHideWhateverTheGold) {
    SetGold(1'000'000);
    Panel->UpdateUI(nullptr, FacilityType::Shaft, Row);
    Panel->SetActive(true);
    Frames(1);
    // The hire button must be showing first, or its absence after the hire would prove nothing.
    ASSERT_TRUE(Shown(Panel->_btnEquip));
    Panel->UpdateUI(Hire(EForemanRank::Senior), FacilityType::Shaft, Row);
    Frames(1);
    EXPECT_FALSE(Shown(Panel->_btnEquip));
    EXPECT_FALSE(Shown(Panel->_btnEquipDisable));
    EXPECT_TRUE(Panel->_foremanPanel->ActiveSelf());
    EXPECT_FALSE(Panel->_noForemanPanel->ActiveSelf());
    EXPECT_EQ(Panel->_txtRank->Content, "Senior");
    EXPECT_EQ(Panel->_txtBoostType->Content, "Mining Speed");
}

TEST_F(ForemanUITest, AnExecutiveActivated100sAgoShows500sAndAFiveSixthsGauge) {
    auto exec = Hire(EForemanRank::Executive);
    exec->Activate();
    Panel->UpdateUI(exec, FacilityType::Shaft, Row);
    Panel->SetActive(true);
    // An executive works for 600 s. After 100.5 s there are 499.5 s left, which the status rounds
    // up to 500, or 8:20, and 500 of 600 is five sixths.
    TheEngine->RunFor(100.5);
    EXPECT_EQ(Status(), "Active: 8:20");
    EXPECT_NEAR(Panel->_gauge->FillRatio(), 5.f / 6.f, 1e-3);
    EXPECT_FALSE(CanPress());
}

TEST_F(ForemanUITest, AJuniorsLifeFromHireToReadyAgain) {
    auto junior = Hire(EForemanRank::Junior);
    Panel->UpdateUI(junior, FacilityType::Shaft, Row);
    Panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(Status(), "Ready") << "a new foreman is ready at once";
    EXPECT_TRUE(CanPress());
    EXPECT_FLOAT_EQ(Panel->_gauge->FillRatio(), 1) << "ready gives 0 of 0, which leaves the fill as it was";

    junior->Activate();
    Frames(1);
    EXPECT_EQ(Status(), "Active: 1:00");
    EXPECT_FALSE(CanPress());
    TheEngine->RunFor(30);
    // A search from position 0 that returns 0 means the text starts this way. Leaving the last
    // digit open keeps the check free of how frames fall around the half minute.
    EXPECT_EQ(Status().rfind("Active: 0:3", 0), 0u) << Status();
    EXPECT_NEAR(Panel->_gauge->FillRatio(), 0.5f, 1e-3);

    // A junior works for 60 s and then rests for 300 s. This step ends about 0.2 s into the rest,
    // so some 299.8 s remain and are shown as 5:00.
    TheEngine->RunFor(30.2);
    EXPECT_EQ(Status(), "Cooldown: 5:00") << "a part second still to wait counts whole";
    EXPECT_NEAR(Panel->_gauge->FillRatio(), 1.f, 1e-3);
    // About 149.8 s remain after this, shown as 2:30.
    TheEngine->RunFor(150);
    EXPECT_EQ(Status(), "Cooldown: 2:30");
    EXPECT_FALSE(CanPress());

    // The total is now just over 60 + 300 s, so the foreman is ready without anything being called
    // on it.
    TheEngine->RunFor(150);
    EXPECT_EQ(Status(), "Ready");
    EXPECT_TRUE(CanPress());
}

TEST_F(ForemanUITest, TheButtonsCallTheFacilitysOperations) {
    // The click events are raised directly, so neither the pointer nor the buttons' enabled state
    // plays a part.
    Panel->_btnActivate->OnClick.Raise();
    Panel->_btnEquip->OnClick.Raise();
    Panel->_btnEquipDisable->OnClick.Raise();
    EXPECT_EQ(Activations, 1);
    EXPECT_EQ(Hires, 2) << "the greyed button hires too (and the facility shows the toast)";
    // The handle is copied out first, because the panel's fields must not be read once it has been
    // destroyed.
    dv::Handle<dv::Button> activate = Panel->_btnActivate;
    dv::SceneObject::Destroy(Panel);
    Frames(1);
    activate->OnClick.Raise();
    EXPECT_EQ(Activations, 1) << "unhooked when the panel goes";
}

TEST_F(ForemanUITest, BoostAndRankNamesFollowThePlayersLanguage) {
    struct Case {
        EForemanBoostType Type;
        const char* English;
        const char* Korean;
    };
    // The last row is a value outside the named boosts. It has no text in either language and
    // comes out as its number.
    const Case boosts[] = {{EForemanBoostType::WalkingSpeedBoost, "Walking Speed", "걷기 속도"},
                           {EForemanBoostType::LoadingSpeedBoost, "Loading Speed", "적재 속도"},
                           {EForemanBoostType::MovementSpeedBoost, "Movement Speed", "이동 속도"},
                           {EForemanBoostType::MiningSpeedBoost, "Mining Speed", "채굴 속도"},
                           {EForemanBoostType::LoadExpansion, "Load Capacity", "적재량"},
                           {EForemanBoostType::CostReduction, "Cost Reduction", "비용 절감"},
                           {static_cast<EForemanBoostType>(9), "9", "9"}};
    for (const Case& c : boosts) EXPECT_EQ(ForemanUI::GetBoostTypeDescription(c.Type), c.English);
    EXPECT_EQ(ForemanUI::GetRankName(EForemanRank::Junior), "Junior");
    EXPECT_EQ(ForemanUI::GetRankName(EForemanRank::Executive), "Executive");
    // The names are asked for again right after this with no reload, so each call must look up the
    // player's language anew.
    Facade->UpdateUserData([](LocalUserData& ioUser) { ioUser.Locale = "ko"; });
    for (const Case& c : boosts) EXPECT_EQ(ForemanUI::GetBoostTypeDescription(c.Type), c.Korean);
    EXPECT_EQ(ForemanUI::GetRankName(EForemanRank::Junior), "신입 반장");
    // The status line too, its countdown in the same form.
    auto junior = Hire(EForemanRank::Junior);
    junior->Activate();
    Panel->UpdateUI(junior, FacilityType::Shaft, Row);
    Panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(Status(), "작동 중: 1:00");
}

}  // namespace
}  // namespace deepvein
