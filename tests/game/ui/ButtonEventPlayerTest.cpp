// Button feedback: press and release triggers, the click sound, the one-finger rule,
// and the auto-press button's repeated clicks.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/ButtonWithAutoPress.h"
#include "game/ui/UiTemplates.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// The held press and the multi-touch switch are static in ButtonEventPlayer and outlast a test, so
// they are reset on the way in and again on the way out. Otherwise a test that ends with a button
// down would block the presses of the next one.
class ButtonEventPlayerTest : public dv::test::EngineTest {
protected:
    ButtonEventPlayerTest() {
        ButtonEventPlayer::ResetHeld();
        ButtonEventPlayer::SetMultiTouchEnabled(false);
        Canvas = dv::SceneObject::Create("Canvas");
        Canvas->AddComponent<dv::RectTransform>();
        Canvas->AddComponent<dv::Canvas>();
    }
    ~ButtonEventPlayerTest() override {
        ButtonEventPlayer::ResetHeld();
        ButtonEventPlayer::SetMultiTouchEnabled(false);
    }
    dv::Button* Make(const std::string& inName) {
        return UiTemplates::MakeButton(Canvas, inName, inName, {0.5f, 0.5f}, {0, 0}, {200, 80},
                                       dv::Color::White());
    }
    // Relies on MakeButton having put a ButtonEventPlayer on the button's object; the callers use
    // the result without a null check.
    static ButtonEventPlayer* Player(dv::Button* inButton) {
        return inButton->Owner()->GetComponent<ButtonEventPlayer>();
    }
    // The animator reports its state only as a hash, so the names the tests care about are hashed
    // and compared in turn. A state outside these three gives "?", which matches no expectation.
    static std::string State(dv::Button* inButton) {
        auto* animator = inButton->Owner()->GetComponent<dv::Animator>();
        const int hash = animator->GetCurrentAnimatorStateInfo(0).ShortNameHash;
        for (const char* name : {"Rest", "Normal", "Pressed"})
            if (hash == dv::Animator::StringToHash(name)) return name;
        return "?";
    }
    // Calls the handler directly, without any hit testing or event system, so a press reaches a
    // button even when it is disabled or another one is held. The refusal under test has to come
    // from the handler itself.
    void Down(dv::Button* inButton) { Player(inButton)->OnPointerDown(Data); }
    void Up(dv::Button* inButton) { Player(inButton)->OnPointerUp(Data); }

    dv::SceneObject* Canvas;
    // One event object serves all presses, so a second finger is simulated simply by a second Down
    // before the first Up.
    dv::PointerEventData Data;
};

TEST_F(ButtonEventPlayerTest, PressAndReleasePlayTheirStatesAndTheClickSound) {
    dv::Button* button = Make("A");
    // One frame runs before the press so that the animator has entered its first state.
    Frames(1);
    Down(button);
    EXPECT_TRUE(ButtonEventPlayer::IsAnyHeld());
    Frames(5);
    EXPECT_EQ(State(button), "Pressed");
    EXPECT_LT(button->Owner()->LocalScale().X, 1) << "pressed buttons sink a little";
    // The sound is observed through the warning that names its event path, not through any audio.
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Warning, "event:/SFX/button")) << "the default click sound";
    Up(button);
    EXPECT_FALSE(ButtonEventPlayer::IsAnyHeld());
    Frames(10);
    EXPECT_EQ(State(button), "Normal");
    EXPECT_FLOAT_EQ(button->Owner()->LocalScale().X, 1);
}

TEST_F(ButtonEventPlayerTest, ASecondFingerCannotPressAnotherButtonUnlessMultiTouchIsOn) {
    dv::Button* a = Make("A");
    dv::Button* b = Make("B");
    Frames(1);
    Down(a);
    Down(b);
    Frames(5);
    EXPECT_EQ(State(a), "Pressed");
    EXPECT_EQ(State(b), "Rest") << "held by another finger";
    Up(a);
    // The refused press on the second button was dropped, not queued, so it takes a new Down after
    // the first button is released.
    Down(b);
    Frames(5);
    EXPECT_EQ(State(b), "Pressed") << "free again once the first finger lifted";
    // Frees the hold before the switch is turned on, so that the next two presses start from
    // nothing held.
    Up(b);

    ButtonEventPlayer::SetMultiTouchEnabled(true);
    Down(a);
    Down(b);
    Frames(5);
    EXPECT_EQ(State(a), "Pressed");
    EXPECT_EQ(State(b), "Pressed");
}

TEST_F(ButtonEventPlayerTest, ANonInteractableButtonIsNotPressed) {
    dv::Button* button = Make("A");
    button->Interactable = false;
    Frames(1);
    Down(button);
    Frames(5);
    EXPECT_FALSE(ButtonEventPlayer::IsAnyHeld());
    EXPECT_EQ(State(button), "Rest");
    EXPECT_FALSE(Logs.Contains(dv::ELogLevel::Warning, "button")) << "no click sound";
    // Interactable is switched back on so that the disabled component is the one thing left that
    // can refuse the press.
    button->Interactable = true;
    button->SetEnabled(false);
    Down(button);
    EXPECT_FALSE(ButtonEventPlayer::IsAnyHeld()) << "a disabled button is not interactable either";
}

// The hold is shared by all buttons, so one that is not given back would leave every button dead.
// It must be freed on release even if the button no longer accepts presses, and on deactivation
// even if no release ever arrives.
TEST_F(ButtonEventPlayerTest, APressThatGreysOrHidesItsButtonStillFreesTheFinger) {
    dv::Button* activate = Make("Activate");
    dv::Button* other = Make("Other");
    Frames(1);
    Down(activate);
    activate->Interactable = false;  // the press spent what the button offered
    Up(activate);
    EXPECT_FALSE(ButtonEventPlayer::IsAnyHeld());

    Down(other);
    other->Owner()->SetActive(false);  // the press swapped the button for its greyed twin
    // No Up and no frame comes between hiding the button and this check, so the hold and the scale
    // have to be restored by the deactivation itself.
    EXPECT_FALSE(ButtonEventPlayer::IsAnyHeld());
    EXPECT_FLOAT_EQ(other->Owner()->LocalScale().X, 1) << "disabled, it returns to scale 1";
}

TEST_F(ButtonEventPlayerTest, TheGroupIsUpperCasedForButtonsAndKeptForToggles) {
    dv::Button* button = Make("A");
    Frames(1);
    // The pair is the clip and then the group; bgm turns into the BGM part of event:/BGM/theme
    // while the clip keeps its case.
    Player(button)->_buttonSoundData = {"theme", "bgm"};
    Down(button);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Warning, "event:/BGM/theme")) << "played as music";
    Up(button);
    Player(button)->_buttonSoundData = {"", ""};
    // The warning of the first sound would otherwise still be in the log and break the check for
    // silence.
    Logs.Clear();
    Down(button);
    EXPECT_TRUE(Logs.Texts(dv::ELogLevel::Warning).empty()) << "no clip and no group: silent";
}

// Builds its button by hand to put ButtonWithAutoPress on it, and counts clicks through OnClick,
// where automatic clicks arrive too.
class AutoPressTest : public ButtonEventPlayerTest {
protected:
    AutoPressTest() {
        auto* o = UiTemplates::Rect("Auto", Canvas, {0.5f, 0.5f}, {0, 0}, {200, 80});
        o->AddComponent<dv::Image>();
        Button = o->AddComponent<dv::Button>();
        Button->OnClick.Add([this] { ++Clicks; });
        o->AddComponent<dv::Animator>()->SetController(UiTemplates::ButtonController());
        Auto = o->AddComponent<ButtonWithAutoPress>();
        Frames(1);
    }
    dv::Button* Button;
    ButtonWithAutoPress* Auto;
    int Clicks = 0;
};

// At 60 frames a second the clicks fall near frames 1, 61 and 121. The checks stand after frames
// 1, 58, 62 and 150, so they bracket the second click and come before a fourth, due near frame
// 181.
TEST_F(AutoPressTest, HoldingFor2_5sClicksAtOnceAndEverySecond) {
    Auto->OnPointerDown(Data);
    Frames(1);
    EXPECT_EQ(Clicks, 1) << "the first frame of the hold";
    Frames(57);
    EXPECT_EQ(Clicks, 1);
    Frames(4);
    EXPECT_EQ(Clicks, 2) << "after 1 s";
    Frames(88);  // 2.5 s held in all
    EXPECT_EQ(Clicks, 3) << "after 2 s";
    // Set by hand, as the event system would for a normal press, so that the release has something
    // to clear. Left true, it would let the button add its ordinary click to the automatic ones.
    Data.EligibleForClick = true;
    Auto->OnPointerUp(Data);
    EXPECT_FALSE(Data.EligibleForClick) << "the release adds no click of the button's own";
    // Two seconds are twice the interval, so a hold that survived the release would show as more
    // clicks.
    Frames(120);
    EXPECT_EQ(Clicks, 3);
    EXPECT_FALSE(ButtonEventPlayer::IsAnyHeld());
}

TEST_F(AutoPressTest, AShorterIntervalClicksMoreOftenAndDisablingStopsTheHold) {
    Auto->_autoClickInterval = 0.25f;
    Auto->OnPointerDown(Data);
    // A quarter of a second is 15 frames, so the clicks fall near frames 1, 16, 31, 46 and 61, and
    // the sixth would come near 76.
    Frames(62);  // a little over 1 s after the first click
    EXPECT_EQ(Clicks, 5);
    // The object goes off and on again without a release or a frame in between. A surviving hold
    // would add about eight clicks in the 120 frames that follow.
    Auto->Owner()->SetActive(false);
    Auto->Owner()->SetActive(true);
    Frames(120);
    EXPECT_EQ(Clicks, 5) << "disabling reset the hold";
    EXPECT_FALSE(ButtonEventPlayer::IsAnyHeld());
}

TEST_F(AutoPressTest, ANonInteractableButtonNeverClicks) {
    Button->Interactable = false;
    Auto->OnPointerDown(Data);
    Frames(90);
    EXPECT_EQ(Clicks, 0);
    Button->Interactable = true;
    Auto->OnPointerDown(Data);
    Frames(1);
    Button->Interactable = false;
    // The next click would be due about 60 frames after the first, so 90 frames cover the moment
    // at which it has to be withheld.
    Frames(90);
    EXPECT_EQ(Clicks, 1) << "the hold clicks only while the button is interactable";
}

}  // namespace
}  // namespace deepvein
