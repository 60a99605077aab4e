/*
 * Checks the popup stack: drawing order, the dim layer, readiness, reservations, and the order in
 * which popups leave and callbacks run. A shown popup goes on the stack at once and plays a 0.2 s
 * opening before it is ready; closing plays 0.1 s, after which the popup leaves the stack, its
 * closed callback runs and a popup reserved behind it may open. Settle passes 30 frames, half a
 * second at 60 a second, which covers either animation. The fixture's Opened and Closed lists
 * collect names, so order and count are checked together.
 */
#include <gtest/gtest.h>

#include "tests/game/ui/PopupFixture.h"

namespace deepvein::test {
namespace {

TEST_F(PopupTest, EachPopupSortsOneStepAboveTheOneUnderItAndTheDimLayerJustUnderTheTop) {
    // An empty stack gives the same 50 as a stack of one, so the first popup does not raise the
    // value.
    EXPECT_EQ(Manager->TopSortingOrder(), 50) << "an empty stack";
    EXPECT_FALSE(Manager->IsDimmedVisible());
    struct Step {
        int Count;
        int Top;
    };
    // The top order is 50 times the count and the dim layer sits one below it: 49, 99, then 149.
    // The dim layer therefore covers the lower popups but not the top one.
    for (Step s : {Step{1, 50}, Step{2, 100}, Step{3, 150}}) {
        TestPopup* popup = ShowTest("p" + std::to_string(s.Count));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Manager->DisplayedPopupCount(), s.Count);
        EXPECT_EQ(Manager->TopSortingOrder(), s.Top);
        EXPECT_EQ(popup->SortingLayerName(), "Popup");
        EXPECT_EQ(Manager->DimmedCanvas()->SortingOrder, s.Top - 1);
        EXPECT_TRUE(Manager->IsDimmedVisible());
    }
    EXPECT_EQ(Manager->DimmedLayer()->Name(), "[BLUR_DIMMED]");
    EXPECT_EQ(Manager->DimmedColor()->Owner()->Name(), "[DimmedColor]");
    EXPECT_EQ(Manager->DimmedLayer()->Parent()->Name(), "[SINGLETON] PopupManager");
    EXPECT_FLOAT_EQ(Manager->DimmedColor()->Tint.A, 0.8f) << "the top popup's own dim alpha";
}

TEST_F(PopupTest, AlertLiesTwoHundredAboveItsPlaceWithTheDimLayerOneBelow) {
    ShowTest("under");
    // Alert hands no popup back here, so the test fetches it by type. Its place as second popup is
    // 100, the extra 200 makes 300, and the dim layer follows to 299.
    SimplePopup::Alert("ERROR", "Broken.\nAgain. (sh2)");
    auto* alert = Manager->GetPopup<SimplePopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->SortingOrder(), 100 + 200);
    EXPECT_EQ(Manager->DimmedCanvas()->SortingOrder, 299);
    EXPECT_EQ(alert->_txtMainContent->Content, "Broken.\nAgain. (sh2)");
    EXPECT_FALSE(alert->_txtSubContent->Owner()->ActiveSelf()) << "an alert has no sub text";
    // An alert shows _btnConfirm alone; _btnConfirmRight and _btnClose are the pair that Confirm
    // shows instead.
    EXPECT_TRUE(alert->_btnConfirm->Owner()->ActiveSelf());
    EXPECT_FALSE(alert->_btnConfirmRight->Owner()->ActiveSelf());
    EXPECT_FALSE(alert->_btnClose->Owner()->ActiveSelf());
    EXPECT_EQ(alert->_txtConfirm->Content, "OK");
}

TEST_F(PopupTest, PopupIsNotReadyWhileOpeningAndADimClickThenChangesNothing) {
    TestPopup* popup = ShowTest("only");
    EXPECT_FALSE(popup->IsReady());
    EXPECT_TRUE(popup->Animating());
    Manager->RemoveTopPopup();  // the dim layer's click
    // Three frames are 0.05 s, well inside the 0.2 s opening, so this checks that the click was
    // ignored and not merely delayed.
    Frames(3);
    EXPECT_FALSE(popup->IsClosed());
    Settle();
    EXPECT_TRUE(popup->IsReady());
    EXPECT_FALSE(popup->Animating());

    Manager->RemoveTopPopup();
    // IsClosed turns true as soon as the close begins, while the closed callback waits for the
    // animation's end.
    EXPECT_TRUE(popup->IsClosed());
    EXPECT_TRUE(Closed.empty()) << "the close animation is still playing";
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "[TestPopup.OnClickedDimmed]"));
    Settle();
    EXPECT_EQ(Closed, (std::vector<std::string>{"only"}));
    EXPECT_TRUE(Manager->HasNoPopup());
    EXPECT_FALSE(Manager->IsDimmedVisible()) << "the last popup took the dim layer with it";
}

TEST_F(PopupTest, DimClickReachesOnlyAReadyTopPopup) {
    // Shown without animation, so readiness is the only gate left to test; the opening animation
    // cannot be what blocks the click.
    TestPopup* popup = ShowTest("gated", false);
    popup->SetReady(false);  // open, not animating, but its clicks are blocked
    Manager->RemoveTopPopup();
    EXPECT_FALSE(popup->IsClosed());
    popup->SetReady(true);
    Manager->RemoveTopPopup();
    EXPECT_TRUE(popup->IsClosed());
}

TEST_F(PopupTest, SimplePopupIgnoresDimClicksAndTheBackKey) {
    SimplePopup::Confirm("", "Sure?", "", nullptr, nullptr, nullptr);
    Settle();
    auto* popup = Manager->GetPopup<SimplePopup>();
    // Readiness is checked first, since a popup still opening would ignore the dim click for
    // another reason.
    ASSERT_TRUE(popup && popup->IsReady());
    Manager->RemoveTopPopup();
    EXPECT_FALSE(popup->OnAndroidBackbutton());
    Settle();
    EXPECT_FALSE(popup->IsClosed());
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
}

TEST_F(PopupTest, ConfirmRunsTheCallbackOfTheButtonAfterThePopupHasLeftTheStack) {
    struct Case {
        bool Confirm;
        const char* Expected;
    };
    // The digit in the expected text is the number of displayed popups when the callback ran; 0
    // means the popup had already left the stack.
    for (Case c : {Case{true, "confirm 0"}, Case{false, "cancel 0"}}) {
        std::vector<std::string> ran;
        auto record = [&](const char* inWhat) {
            // inWhat is copied because record's parameter is gone by the time the button runs
            // this; ran may be held by reference because Settle finishes the close within the same
            // pass.
            return [&ran, inWhat, this] {
                ran.push_back(inWhat + std::string(" ") + std::to_string(Manager->DisplayedPopupCount()));
            };
        };
        SimplePopup::Confirm("t", "main", "sub", nullptr, record("confirm"), record("cancel"));
        Settle();
        auto* popup = Manager->GetPopup<SimplePopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->_btnConfirm->Owner()->ActiveSelf());
        EXPECT_TRUE(popup->_btnConfirmRight->Owner()->ActiveSelf());
        EXPECT_TRUE(popup->_btnClose->Owner()->ActiveSelf());
        EXPECT_EQ(popup->_txtSubContent->Content, "sub");
        Click(c.Confirm ? popup->_btnConfirmRight : popup->_btnClose);
        Settle();
        EXPECT_EQ(ran, (std::vector<std::string>{c.Expected}));
    }
}

TEST_F(PopupTest, ButtonsDoNothingUntilThePopupIsReady) {
    int confirmed = 0;
    SimplePopup::Confirm(
        "", "main", "", nullptr, [&] { ++confirmed; }, nullptr);
    auto* popup = Manager->GetPopup<SimplePopup>();
    // Of the three clicks only the middle one counts: the first comes during the opening, the last
    // once the close has begun.
    Click(popup->_btnConfirmRight);  // still opening
    Settle();
    EXPECT_FALSE(popup->IsClosed());
    Click(popup->_btnConfirmRight);
    Click(popup->_btnConfirmRight);  // a second click lands on a closing popup
    Settle();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(PopupTest, ReservedPopupsWaitBehindTheTopAndOpenOneAtATime) {
    ReserveTest("first");
    EXPECT_EQ(Opened, (std::vector<std::string>{"first"})) << "an empty stack shows at once";
    ReserveTest("second");
    ReserveTest("third");
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
    // The argument is the stack position of the popup being waited behind, counted from 0 at the
    // bottom.
    EXPECT_EQ(Manager->ReservedCount(0), 2u);
    Settle();

    // One exit opens one reservation. The rest move along: "third" now waits behind "second",
    // which has become position 0, so the count there falls from 2 to 1.
    Manager->GetTopPopup()->Exit();
    Settle();
    EXPECT_EQ(Opened, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Closed, (std::vector<std::string>{"first"}));
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
    EXPECT_EQ(Manager->TopSortingOrder(), 100) << "made while the closing popup was still under it";
    EXPECT_EQ(Manager->ReservedCount(0), 1u) << "the rest waits behind the new popup";

    Manager->GetTopPopup()->Exit();
    Settle();
    EXPECT_EQ(Opened, (std::vector<std::string>{"first", "second", "third"}));
    Manager->GetTopPopup()->Exit();
    Settle();
    EXPECT_TRUE(Manager->HasNoPopup());
    EXPECT_EQ(Manager->ReservedCount(0), 0u);
}

TEST_F(PopupTest, ClosingWithCancelledNextDropsTheReservationsBehindTheTop) {
    ShowTest("bottom");
    Settle();
    ShowTest("top");
    ReserveTest("waiting");
    EXPECT_EQ(Manager->ReservedCount(1), 1u);
    // The top popup has to be ready before RemoveTopPopup can close it.
    Settle();
    // With true, "waiting" is discarded instead of opened, and "bottom" stays as the only popup.
    Manager->RemoveTopPopup(true);
    Settle();
    EXPECT_TRUE(Opened.empty());
    EXPECT_EQ(Closed, (std::vector<std::string>{"top"}));
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
    EXPECT_EQ(Manager->ReservedCount(1), 0u);
}

TEST_F(PopupTest, ClosingACameraDrawnPopupTakesWhatIsAboveItAndKeepsWhatWaitsBelowIt) {
    ShowTest("bottom");
    ReserveTest("after bottom");
    Settle();
    Popup* camera = nullptr;
    Manager->Show<CameraPopup>([&camera](CameraPopup* inPopup) { camera = inPopup; },
                               [this](Popup*) { Closed.push_back("camera"); }, nullptr, true);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->IsScreenOverlay());
    ShowTest("above");
    ReserveTest("after above");
    Settle();
    // Positions are now 0 bottom, 1 camera, 2 above, with one reservation waiting at 0 and one at
    // 2.
    ASSERT_EQ(Manager->DisplayedPopupCount(), 3);
    ASSERT_EQ(Manager->ReservedCount(0), 1u);
    ASSERT_EQ(Manager->ReservedCount(2), 1u);

    camera->Close(true, false, false, nullptr);
    Settle();
    // The popup above closes first and the camera popup after it, and both closed callbacks run.
    EXPECT_EQ(Closed, (std::vector<std::string>{"above", "camera"}));
    EXPECT_TRUE(Opened.empty()) << "what waited above is dropped, what waits below the bottom still waits";
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
    EXPECT_EQ(Manager->ReservedCount(0), 1u);
    EXPECT_EQ(Manager->ReservedCount(2), 0u);

    // Closing the bottom popup shows that its reservation was kept in working order and not just
    // counted.
    Manager->GetTopPopup()->Exit();
    Settle();
    EXPECT_EQ(Opened, (std::vector<std::string>{"after bottom"}));
}

TEST_F(PopupTest, ClearDestroysEverythingWithoutCallbacks) {
    ShowTest("a");
    ShowTest("b");
    ReserveTest("c");
    Manager->Clear();
    // Gives a late closed callback or reservation time to appear, so the empty lists mean
    // something.
    Settle();
    EXPECT_TRUE(Manager->HasNoPopup());
    EXPECT_TRUE(Closed.empty());
    EXPECT_TRUE(Opened.empty());
    EXPECT_EQ(Manager->ReservedCount(1), 0u);
    EXPECT_FALSE(Manager->IsDimmedVisible());
    EXPECT_EQ(TheEngine->FindObject("TestPopup"), nullptr);
    EXPECT_NE(Manager->DimmedLayer(), nullptr) << "the dim layer is kept";
}

TEST_F(PopupTest, MissingTemplateOpensNothingAndTellsTheCreationCallback) {
    ShowTest("under");
    bool called = false;
    // A non-null marker that is never followed: finding nullptr afterwards proves the callback was
    // given null, not that the variable was left alone.
    MissingPopup* given = reinterpret_cast<MissingPopup*>(1);
    Manager->Show<MissingPopup>(
        [&](MissingPopup* inPopup) {
            called = true;
            given = inPopup;
        },
        nullptr, nullptr, true);
    EXPECT_TRUE(called);
    EXPECT_EQ(given, nullptr);
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "` does not exist at `Popups/Missing`."));
}

TEST_F(PopupTest, PopupWithoutAnimationOpensAndClosesAtOnce) {
    TestPopup* popup = ShowTest("plain", false);
    EXPECT_TRUE(popup->IsReady());
    EXPECT_FALSE(popup->Animating());
    // No Settle follows: without animation the popup closes, leaves the stack and runs its
    // callback inside this call.
    popup->Exit();
    EXPECT_EQ(Closed, (std::vector<std::string>{"plain"})) << "no close animation either";
    EXPECT_TRUE(Manager->HasNoPopup());
}

TEST_F(PopupTest, OpenAndCloseRunOnceAndPlayTheirSounds) {
    TestPopup* popup = ShowTest("once", false);
    // ShowTest has already opened the popup, so this second Open must add no sound, just as the
    // second Exit must add no sound and no callback.
    popup->Open(nullptr, nullptr, true);
    popup->Exit();
    popup->Exit();
    EXPECT_EQ(Closed.size(), 1u);
    EXPECT_EQ(popup->Sounds, (std::vector<std::string>{"popup_open|SFX", "popup_close|SFX"}));
}

TEST_F(PopupTest, SoundTextsPlayOnlyAsClipAtGroup) {
    TestPopup* popup = ShowTest("s", false);
    // Drops the opening sound recorded by ShowTest.
    popup->Sounds.clear();
    // A text plays only with exactly one @ and something on both sides, so "a@b@c" is refused;
    // "button@SFX" is split and reaches the recorder as clip and group.
    for (const char* text : {"", "clip", "clip@", "@SFX", "a@b@c", "button@SFX"}) popup->PlaySound(text);
    EXPECT_EQ(popup->Sounds, (std::vector<std::string>{"button|SFX"}));
}

TEST_F(PopupTest, ParamRecordIsMadeWhenAbsentAndMustKeepItsType) {
    TestPopup* popup = ShowTest("p", false);
    // The popup was shown with a null parameter, so this call makes the record. Its type is then
    // fixed, and asking for another type throws.
    auto made = popup->GetParam<SimplePopup::Param>();
    ASSERT_NE(made, nullptr);
    made->IsClickConfirm = true;
    EXPECT_TRUE(popup->GetParam<SimplePopup::Param>()->IsClickConfirm) << "the same record is kept";
    EXPECT_THROW(popup->GetParam<OtherParam>(), PopupParamTypeError);
}

TEST_F(PopupTest, ClosedCallbackThatOpensAnotherPutsItOnAStackWithoutTheOldOne) {
    int countSeen = -1;
    Manager->Show<TestPopup>(
        nullptr,
        [&](Popup*) {
            // The old popup is already off the stack here, so "next" becomes the first popup and
            // gets 50. A reservation opened by a closing popup gets 100 instead, because the old
            // one still counts then.
            countSeen = Manager->DisplayedPopupCount();
            ShowTest("next");
        },
        nullptr, false);
    Manager->GetTopPopup()->Exit();
    EXPECT_EQ(countSeen, 0);
    EXPECT_EQ(Manager->DisplayedPopupCount(), 1);
    EXPECT_EQ(Manager->TopSortingOrder(), 50);
}

}  // namespace
}  // namespace deepvein::test
