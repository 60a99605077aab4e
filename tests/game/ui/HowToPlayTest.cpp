// How to play: six pages from the page view, reached by the arrows and traced as they change.
#include "game/ui/HowToPlayPopup.h"

#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/FileSystemStorage.h"
#include "game/data/SecureStore.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/UiModule.h"
#include "tests/game/data/GameDataFacadeTest.h"
#include "tests/game/ui/PopupFixture.h"

namespace deepvein {
namespace {

class HowToPlayTest : public test::PopupTest {
protected:
    HowToPlayTest() {
        dv::Trace::SetSink([this](const nlohmann::ordered_json& inEvent) {
            if (inEvent["event"] == "page") Pages.push_back(inEvent["index"].get<int>());
        });
        HowToPlayPopup::Show();
        Frames(2);
        Help = Manager->GetPopup<HowToPlayPopup>();
    }
    ~HowToPlayTest() override { dv::Trace::SetSink(nullptr); }
    HowToPlayPopup* Help = nullptr;
    std::vector<int> Pages;
};

TEST_F(HowToPlayTest, SixPagesEachWithItsPictureTitleAndText) {
    ASSERT_NE(Help, nullptr);
    BasePageView_Horizontal* view = Help->_pageView.Get();
    ASSERT_EQ(view->PageCount(), HowToPlayPopup::PAGE_COUNT);
    for (int i = 0; i < view->PageCount(); ++i) {
        dv::SceneObject* page = view->Cells()[static_cast<std::size_t>(i)]->Owner();
        dv::SceneObject* picture = page->FindChild("Picture");
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(picture->ChildCount(), 3u) << "page " << i << " is drawn from several pieces of art";
        const auto* title = page->FindChild("PageTitle")->GetComponent<dv::Text>();
        EXPECT_EQ(title->Content, "HELP_" + std::to_string(i + 1) + "_T");  // the fixture's table has no rows
    }
    EXPECT_EQ(Help->_pageView->_pagination->GetToggleList().size(), 6u);
}

TEST_F(HowToPlayTest, TheArrowsTurnOnePageAndStopAtTheEnds) {
    ASSERT_NE(Help, nullptr);
    Help->_btnPrev->OnClick.Raise();  // already at the first
    Frames(40);
    EXPECT_EQ(Help->VisiblePage(), 0);
    for (int i = 0; i < 7; ++i) {
        Help->_btnNext->OnClick.Raise();
        Frames(40);
    }
    EXPECT_EQ(Help->VisiblePage(), 5);
    EXPECT_EQ(Help->_pageView->VisibleIndex(), 5);
    Help->GoToPage(2);
    Frames(40);
    EXPECT_EQ(Pages, (std::vector<int>{1, 2, 3, 4, 5, 2}));
    Help->_btnClose->OnClick.Raise();
    Frames(30);
    EXPECT_EQ(Manager->GetPopup<HowToPlayPopup>(), nullptr);
}

// The pages that open by themselves at a brand-new player's first start, over the saved tutorial record.
class HowToPlayFirstStartTest : public test::GameDataFacadeTest {
protected:
    // The facade loaded, with the popup kit ready.
    GameDataManager* Start() {
        GameDataManager* facade = MakeFacade();
        RegisterUiModule();
        PopupManager::Instance()->Initialize();
        return facade;
    }
    // A tutorial record as a save of an older game wrote it, before the first start's load.
    void StoreOldRecord(const Json& inRecord) {
        SecureStore store(TutorialManager::PREFIX, std::make_shared<DefaultEncryptionKeyProvider>("TiRom"),
                          std::make_shared<FileSystemStorage>(Folder.Path));
        store.Set(TutorialManager::ENTRY_KEY, inRecord);
        store.SaveChanges();
    }
    static HowToPlayPopup* Shown() { return PopupManager::Instance()->GetPopup<HowToPlayPopup>(); }
    Json SavedSeen() {
        return Stored(TutorialManager::PREFIX, TutorialManager::ENTRY_KEY)["IsHowToPlaySeen"];
    }
};

TEST_F(HowToPlayFirstStartTest, ANewPlayerSeesThePagesOnceAndTheFlagIsSavedAsTheyShow) {
    Start();
    ASSERT_TRUE(HowToPlayPopup::ShowOnFirstStart());
    Frames(2);
    HowToPlayPopup* help = Shown();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(SavedSeen(), true) << "saved at once, not left to the next autosave";
    help->_btnClose->OnClick.Raise();
    Frames(30);
    ASSERT_EQ(Shown(), nullptr);
    EXPECT_FALSE(HowToPlayPopup::ShowOnFirstStart()) << "a second visit to the mine in the same run";

    NextStartFacade();
    RegisterUiModule();
    PopupManager::Instance()->Initialize();
    EXPECT_FALSE(HowToPlayPopup::ShowOnFirstStart());
    Frames(2);
    EXPECT_EQ(Shown(), nullptr);
}

// Saves from before the flag load whole and count as not seen; the pages then open only for a
// player who has not begun the tutorial: one who has tapped the mine knows it already.
TEST_F(HowToPlayFirstStartTest, OldSavesLoadAndOnlyAnUntouchedTutorialGetsThePages) {
    struct Case {
        const char* Name;
        Json Record;
        bool Shows;
    };
    const Case cases[] = {
        {"an older save, tutorial not begun",
         {{"IsShaftTouch", false}, {"IsElevatorTouch", false}, {"IsWarehouseTouch", false}},
         true},
        {"an older save of a player who tapped the shaft",
         {{"IsShaftTouch", true}, {"IsElevatorTouch", false}, {"IsWarehouseTouch", false}},
         false},
        {"an older save with the whole tutorial done",
         {{"IsShaftTouch", true}, {"IsElevatorTouch", true}, {"IsWarehouseTouch", true}},
         false},
        {"a save of this game, pages seen",
         {{"IsShaftTouch", false},
          {"IsElevatorTouch", false},
          {"IsWarehouseTouch", false},
          {"IsHowToPlaySeen", true}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StoreOldRecord(c.Record);
        GameDataManager* facade = NextStartFacade();
        RegisterUiModule();
        PopupManager::Instance()->Initialize();
        const LocalTutorialData& tutorial = facade->GetTutorialData();
        EXPECT_EQ(tutorial.IsShaftTouch, c.Record["IsShaftTouch"].get<bool>()) << "the old flags are kept";
        EXPECT_EQ(tutorial.IsWarehouseTouch, c.Record["IsWarehouseTouch"].get<bool>());
        EXPECT_EQ(tutorial.IsHowToPlaySeen, c.Record.value("IsHowToPlaySeen", false));
        EXPECT_EQ(HowToPlayPopup::ShowOnFirstStart(), c.Shows);
        Frames(2);
        EXPECT_EQ(Shown() != nullptr, c.Shows);
    }
}

// Another popup up first (the welcome-back one in the mine): the pages wait behind it, and the
// flag is set only once they show, so a run that ends before then shows them next time.
TEST_F(HowToPlayFirstStartTest, ThePagesWaitBehindAPopupAlreadyUp) {
    Start();
    SettingsPopup::Show();
    Frames(2);
    ASSERT_NE(PopupManager::Instance()->GetPopup<SettingsPopup>(), nullptr);
    ASSERT_TRUE(HowToPlayPopup::ShowOnFirstStart());
    Frames(2);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(PopupManager::Instance()->ReservedCount(0), 1u);
    EXPECT_FALSE(GameDataManager::Instance()->GetTutorialData().IsHowToPlaySeen);
    PopupManager::Instance()->GetPopup<SettingsPopup>()->Exit();
    Frames(30);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(PopupManager::Instance()->GetTopPopup(), Shown());
    EXPECT_EQ(SavedSeen(), true);
}

}  // namespace
}  // namespace deepvein
