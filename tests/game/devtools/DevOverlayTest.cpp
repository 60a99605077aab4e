// The overlay's "Delete all data": a question first, in the player's language; only its
// confirm wipes the saves.
#include "game/devtools/DevOverlay.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "game/statics/GSStatics.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SimplePopup.h"
#include "game/ui/UiModule.h"
#include "tests/game/data/GameDataFacadeTest.h"
#include "tests/game/locale/ShippedLocale.h"

namespace deepvein {
namespace {

// Each test starts from a saved gold of 1234, so a wipe shows as a changed stored value and a
// cancelled question as an unchanged one.
class DevOverlayTest : public test::GameDataFacadeTest {
protected:
    DevOverlayTest() {
        // The locale table has to be in place before a popup opens, because the question and its
        // button labels are compared with real translated rows.
        GSStatics::Instance()->Parse(Json{{"data", {{"locale", test::ShippedLocaleTable()}}}}, true, nullptr);
        RegisterUiModule();
        PopupManager::Instance()->Initialize();
        Facade = MakeFacade();
        Facade->CollectGold(BigNumber(1234));
        // Without this save the store would not yet hold the 1234 that StoredGold() is compared
        // with.
        Facade->ForceSave();
        Overlay = DevOverlay::Make();
    }

    // Presses the overlay's own button and lets the question open.
    SimplePopup* PressDeleteAll() {
        // Each call toggles once. The press takes the panel down again, so a test may call this
        // repeatedly and start from the same state.
        Overlay->Toggle();
        dv::Button* button = nullptr;
        for (dv::Button* b : Overlay->Owner()->GetComponentsInChildren<dv::Button>())
            if (b->Owner()->Name() == "delete-all-data") button = b;
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned for the caller's own ASSERT to stop on.
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        dv::PointerEventData data;
        button->OnPointerClick(data);
        // The popup is looked up only after these frames, which give it time to open.
        Frames(30);
        return PopupManager::Instance()->GetPopup<SimplePopup>();
    }
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    static void Click(const dv::Handle<dv::Button>& inButton) {
        dv::PointerEventData data;
        ASSERT_NE(inButton.Get(), nullptr);
        inButton->OnPointerClick(data);
    }
    // Reads the stored record, not the facade's memory. The amount is kept as text, hence
    // comparisons with "1234" and "0".
    std::string StoredGold() { return Stored("USER_DATA", "user_data")["Gold"]["value"].get<std::string>(); }

    GameDataManager* Facade = nullptr;
    DevOverlay* Overlay = nullptr;
};

TEST_F(DevOverlayTest, CancellingTheQuestionKeepsEverySave) {
    SimplePopup* popup = PressDeleteAll();
    ASSERT_NE(popup, nullptr) << "the press asks instead of wiping";
    EXPECT_FALSE(Overlay->IsPanelShown()) << "the panel steps aside for the question";
    EXPECT_EQ(StoredGold(), "1234");
    Click(popup->_btnClose);
    Frames(30);
    EXPECT_EQ(PopupManager::Instance()->DisplayedPopupCount(), 0);
    EXPECT_FALSE(TheEngine->HasQuit());
    EXPECT_EQ(Facade->GetCurrentGold(), BigNumber(1234));
    EXPECT_EQ(StoredGold(), "1234");
}

TEST_F(DevOverlayTest, ConfirmingTheQuestionWipesTheSavesAndQuits) {
    SimplePopup* popup = PressDeleteAll();
    ASSERT_NE(popup, nullptr);
    Click(popup->_btnConfirmRight);
    Frames(30);
    EXPECT_TRUE(TheEngine->HasQuit());
    // The wipe leaves a readable user record with zero gold. A missing amount would make
    // StoredGold() throw instead of returning "0".
    EXPECT_EQ(StoredGold(), "0");
}

TEST_F(DevOverlayTest, TheQuestionReadsInThePlayersLanguage) {
    struct Case {
        const char* Language;
        const char* Start;
        const char* Confirm;
    };
    const Case cases[] = {{"en", "Delete all data?", "Delete"},
                          {"ko", "모든 데이터를 삭제할까요?", "삭제"},
                          {"ja", "全データを削除しますか？", "削除"},
                          {"pt", "Apagar todos os dados?", "Apagar"}};
    for (const Case& c : cases) {
        // The language changes on the live record between rounds, with no new facade or table
        // load, so each question must pick its language when it opens.
        Facade->UpdateUserData([&c](LocalUserData& ioUser) { ioUser.Locale = c.Language; });
        SimplePopup* popup = PressDeleteAll();
        ASSERT_NE(popup, nullptr) << c.Language;
        // rfind with position 0 matches only at the start of the text, so whatever follows the
        // opening question is not compared.
        EXPECT_EQ(popup->_txtMainContent->Content.rfind(c.Start, 0), 0u) << popup->_txtMainContent->Content;
        EXPECT_EQ(popup->_txtConfirmRight->Content, c.Confirm) << c.Language;
        // The question is closed before the next round, so that GetPopup finds the newly opened
        // one and not this one.
        Click(popup->_btnClose);
        Frames(30);
    }
    EXPECT_FALSE(TheEngine->HasQuit());
    EXPECT_EQ(StoredGold(), "1234");
}

}  // namespace
}  // namespace deepvein
