/*
 * Presses the back key in different popup states and checks the outcome: the top popup closes, a
 * popup in transition blocks the press, and with no popup an exit question appears whose confirm
 * button quits the engine. Closed lists the popups in the order they went. Settle lets an opening
 * or closing finish, so a test that presses without it is pressing in mid-transition on purpose.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/shell/AndroidBackKeyManager.h"
#include "tests/game/ui/PopupFixture.h"

namespace deepvein::test {
namespace {

class BackKeyTest : public PopupTest {
protected:
    BackKeyTest() { Back = AndroidBackKeyManager::Instance(); }
    AndroidBackKeyManager* Back = nullptr;
};

TEST_F(BackKeyTest, ClosesOnlyTheTopPopupPerPress) {
    ShowTest("bottom");
    ShowTest("top");
    Settle();
    PressBack();
    Settle();
    EXPECT_EQ(Closed, (std::vector<std::string>{"top"}));
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
    PressBack();
    Settle();
    EXPECT_EQ(Closed, (std::vector<std::string>{"top", "bottom"}));
    EXPECT_TRUE(Manager->HasNoPopup());
}

TEST_F(BackKeyTest, DoesNothingWhileTheTopPopupIsOpeningOrClosing) {
    ShowTest("bottom");
    Settle();
    ShowTest("top");
    PressBack();  // still opening
    Settle();
    EXPECT_TRUE(Closed.empty());
    // Exit only starts the closing, so the press below still meets "top" and must not fall through
    // to "bottom".
    Manager->GetTopPopup()->Exit();
    PressBack();  // closing: the popup under it is not touched
    Settle();
    EXPECT_EQ(Closed, (std::vector<std::string>{"top"}));
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
}

TEST_F(BackKeyTest, WithNoPopupAsksToLeaveAndASecondPressKeepsTheQuestion) {
    PressBack();
    Settle();
    auto* exit = Manager->GetPopup<SimplePopup>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->PopupType(), SimplePopup::EPopupType::Confirm);
    EXPECT_EQ(exit->_txtMainContent->Content, "10012") << "the key itself without locale rows";
    // Unlike the test popups, the question is not dismissed by the key, and no second one is
    // stacked on it: the count stays at 1.
    PressBack();
    Settle();
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
    EXPECT_FALSE(TheEngine->QuitRequested());
    Click(exit->_btnClose);
    Settle();
    EXPECT_TRUE(Manager->HasNoPopup());
    EXPECT_FALSE(TheEngine->QuitRequested());
}

TEST_F(BackKeyTest, ConfirmingTheExitQuestionQuits) {
    Back->ShowExitPopup();
    Settle();
    Click(Manager->GetPopup<SimplePopup>()->_btnConfirmRight);
    // The quit is read only after some frames, which give the confirmed popup and the request time
    // to run through.
    Frames(20);
    EXPECT_TRUE(TheEngine->HasQuit());
}

TEST_F(BackKeyTest, IsNotMadeAgainOnceDestroyed) {
    ASSERT_NE(Back, nullptr);
    dv::SceneObject::Destroy(Back->Owner());
    // The destroy takes effect within this frame; after it Instance() gives null and makes no
    // replacement.
    Frames(1);
    EXPECT_EQ(AndroidBackKeyManager::Instance(), nullptr);
}

}  // namespace
}  // namespace deepvein::test
