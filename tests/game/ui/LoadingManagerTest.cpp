/*
 * Checks the two screens that LoadingManager puts over the game. The simple overlay counts holds:
 * a show adds one, a plain hide takes one away, and a forced hide, an alert or a time-out drops
 * them together. The scene curtain has no count; it goes up with ShowScene and comes down through
 * a routine that first plays its opening. The tests act on the shared instance and read the
 * overlay's or curtain's own parts to see the result.
 */
#include <gtest/gtest.h>

#include "game/ui/LoadingManager.h"
#include "tests/game/ui/PopupFixture.h"

namespace deepvein::test {
namespace {

// Runs a routine to its end and says so.
class RoutineHost : public dv::Component {
public:
    // The routine is taken by value, so it stays alive in this frame while it is awaited. The flag
    // is written through a pointer when the body has ended, so the caller's bool must still exist
    // then.
    static dv::Routine Co_Run(dv::Routine inBody, bool* outDone) {
        co_await inBody;
        *outDone = true;
    }
};

class LoadingTest : public PopupTest {
protected:
    LoadingTest() : Loading(LoadingManager::Instance()) {}
    LoadingManager* Loading;
};

// The count runs 1, 2, 1, 0, and the extra hide leaves it at 0. A count that went below zero would
// swallow the next show.
TEST_F(LoadingTest, SimpleOverlayStaysUntilItsLastHoldIsReleased) {
    EXPECT_FALSE(Loading->IsActiveSimple());
    Loading->ShowSimple();
    Loading->ShowSimple(false);
    Loading->HideSimple(false);
    EXPECT_TRUE(Loading->IsActiveSimple());
    Loading->HideSimple(false);
    EXPECT_FALSE(Loading->IsActiveSimple());
    Loading->HideSimple(false);  // no holds left: nothing to release
    EXPECT_EQ(Loading->Simple()->RefCount(), 0);

    for (int i = 0; i < 3; ++i) Loading->ShowSimple();
    Loading->HideSimple(true);
    EXPECT_FALSE(Loading->IsActiveSimple());
    Loading->ShowSimple();
    // After three shows and a forced hide, one show gives 1; had the force released a single hold,
    // this would be 3.
    EXPECT_EQ(Loading->Simple()->RefCount(), 1) << "a forced hide released every hold";
}

// The second call changes the look of an overlay that is already up: the latest spinner choice and
// alpha apply, not those of the first hold.
TEST_F(LoadingTest, SpinnerShowsOnlyWhenAskedAndTheDimTakesTheAlpha) {
    Loading->ShowSimple(false, 0.3f);
    SimpleLoading* overlay = Loading->Simple();
    EXPECT_EQ(overlay->CurrentState(), SimpleLoading::State::Block);
    EXPECT_FALSE(overlay->_imgLoadingProgress->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(overlay->_imgDimmed->Tint.A, 0.3f);
    Loading->ShowSimple(true, 0.6f);
    EXPECT_EQ(overlay->CurrentState(), SimpleLoading::State::Show);
    EXPECT_TRUE(overlay->_imgLoadingProgress->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(overlay->_imgDimmed->Tint.A, 0.6f);
}

// With no popup the overlay sits at 60, ten above a base of 50; with two popups it sits at 110,
// ten above 100. The second ShowSimple comes after the popups so that the order is worked out
// against them.
TEST_F(LoadingTest, SimpleOverlayLiesTenAboveTheTopPopup) {
    Loading->ShowSimple();
    EXPECT_EQ(Loading->Simple()->_canvas->SortingOrder, 60);
    ShowTest("a");
    ShowTest("b");
    Loading->ShowSimple();
    EXPECT_EQ(Loading->Simple()->_canvas->SortingOrder, 110);
    EXPECT_EQ(Loading->Simple()->_canvas->SortingLayerName, "Popup");
}

// Two holds are taken because a plain release would leave one and keep the alert covered.
TEST_F(LoadingTest, AlertReleasesEveryHoldOfTheOverlay) {
    Loading->ShowSimple();
    Loading->ShowSimple();
    SimplePopup::Alert("ERROR", "x");
    EXPECT_FALSE(Loading->IsActiveSimple());
}

// The checks at 14.9 and 15.1 seconds bracket the 15-second limit. The first hold was taken
// without a time-out, yet it goes too, and the further 20 seconds would expose a timer that starts
// over.
TEST_F(LoadingTest, TimeOutRunsItsCallbackOnceAndReleasesEveryHold) {
    int timedOut = 0;
    Loading->ShowSimple();
    Loading->ShowSimple(true, 0.5f, 15, [&] { ++timedOut; });
    TheEngine->RunFor(14.9);
    EXPECT_EQ(timedOut, 0);
    EXPECT_TRUE(Loading->IsActiveSimple());
    TheEngine->RunFor(0.2);
    EXPECT_EQ(timedOut, 1);
    EXPECT_FALSE(Loading->IsActiveSimple());
    EXPECT_EQ(Loading->Simple()->RefCount(), 0);
    TheEngine->RunFor(20);
    EXPECT_EQ(timedOut, 1);
}

TEST_F(LoadingTest, LaterShowWithoutTimeOutTurnsTheTimeOutOff) {
    int timedOut = 0;
    Loading->ShowSimple(true, 0.5f, 15, [&] { ++timedOut; });
    TheEngine->RunFor(10);
    // A time-out of 0 means none, and it replaces the running one, which had 5 seconds left; the
    // 30 seconds that follow go well past it.
    Loading->ShowSimple(true, 0.5f, 0);
    TheEngine->RunFor(30);
    EXPECT_EQ(timedOut, 0);
    EXPECT_TRUE(Loading->IsActiveSimple());
}

TEST_F(LoadingTest, CurtainShowsClosedWithItsMessageAndProgressWhileUp) {
    Loading->SetMessage("1/4");  // the curtain is down: nothing happens
    // A message sent while the curtain is down is dropped and does not even create the curtain.
    EXPECT_EQ(Loading->Scene(), nullptr);
    Loading->ShowScene();
    SceneLoading* curtain = Loading->Scene();
    ASSERT_NE(curtain, nullptr);
    EXPECT_TRUE(Loading->IsScene());
    EXPECT_EQ(curtain->_canvas->SortingOrder, SceneLoading::CANVAS_SORTING_ORDER);
    EXPECT_EQ(curtain->_animator->GetCurrentAnimatorStateInfo(0).ShortNameHash,
              dv::Animator::StringToHash(SceneLoading::IDLE));
    EXPECT_EQ(curtain->Message(), "");
    EXPECT_FALSE(curtain->_txtProgress->Owner()->ActiveSelf()) << "no progress until one is given";

    Loading->SetMessage("2/4");
    EXPECT_EQ(curtain->Message(), "2/4");
    struct Case {
        float Given, Shown;
        const char* Text;
    };
    // The fill's right anchor is the progress as a fraction of the width, so 0.5 reaches halfway.
    // 1.7 is clamped to 1 and reads 100%.
    for (Case c : {Case{0, 0, "0%"}, Case{0.5f, 0.5f, "50%"}, Case{1.7f, 1, "100%"}}) {
        Loading->SetProgress(c.Given);
        EXPECT_FLOAT_EQ(curtain->_progressFill->AnchorMax.X, c.Shown) << c.Given;
        EXPECT_EQ(curtain->_txtProgress->Content, c.Text);
    }
    Loading->ShowScene();
    EXPECT_EQ(curtain->Message(), "") << "a new show starts without the old message";
    // Progress of -1 stands for none given yet, which keeps it apart from a real 0%.
    EXPECT_FLOAT_EQ(curtain->Progress(), -1);
}

TEST_F(LoadingTest, HidingTheCurtainWaitsForItsOpeningThenTakesItDown) {
    auto* host = dv::SceneObject::Create("Host")->AddComponent<RoutineHost>();
    bool done = false;
    host->StartRoutine(RoutineHost::Co_Run(Loading->Co_HideScene(), &done));
    // No frame has run since the start, so the routine must finish inside StartRoutine when there
    // is no curtain to open.
    EXPECT_TRUE(done) << "never shown: ends at once";

    Loading->ShowScene();
    // The flag is still true from the first half and has to be cleared, or the check for a hide in
    // progress would fail.
    done = false;
    host->StartRoutine(RoutineHost::Co_Run(Loading->Co_HideScene(), &done));
    Frames(2);
    EXPECT_FALSE(done);
    EXPECT_TRUE(Loading->IsScene()) << "still opening";
    EXPECT_EQ(Loading->Scene()->_animator->GetCurrentAnimatorStateInfo(0).ShortNameHash,
              dv::Animator::StringToHash(SceneLoading::OUT));
    TheEngine->RunFor(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Loading->IsScene());
    Loading->SetMessage("late");
    // The curtain object still exists after it is taken down, so its message can be read to show
    // that the late one was ignored.
    EXPECT_NE(Loading->Scene()->Message(), "late");
}

}  // namespace
}  // namespace deepvein::test
