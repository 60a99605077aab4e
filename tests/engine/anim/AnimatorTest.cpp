/*
 * Drives an Animator in fixed steps of 0.1 s and checks which state plays, how far it has come and
 * which events it fires. States are added one by one or brought by a shared controller, and then
 * move by Play, by triggers or by reaching their end. Events go to a handler set for their name,
 * or else to the Listener on the same object. Times in the tests follow from counting frames:
 * three frames of a 1 s clip at normal speed give a normalised time of 0.3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

// Records the animation events that reach its object.
class Listener final : public Component, public IAnimationEventReceiver {
public:
    // The return value tells the animator whether the event was taken. "Unhandled" is turned down
    // and not recorded, which gives the tests an event that nobody takes.
    bool OnAnimationEvent(std::string_view inName) override {
        if (inName == "Unhandled") return false;
        Heard.emplace_back(inName);
        return true;
    }
    std::vector<std::string> Heard;
};

// Gives each test one object with a Listener and an Animator but no states, so the first state a
// test adds is the one that plays.
class AnimatorTest : public test::EngineTest {
protected:
    AnimatorTest() : EngineTest(0.1) {
        Obj = SceneObject::Create("miner");
        Heard = Obj->AddComponent<Listener>();
        Anim = Obj->AddComponent<Animator>();
    }
    static int Hash(std::string_view inName) { return Animator::StringToHash(inName); }
    SceneObject* Obj;
    Listener* Heard;
    Animator* Anim;
};

TEST_F(AnimatorTest, FirstStateOfALayerPlaysFromTheStartAndPlayJumpsToNormalisedTimes) {
    Anim->AddState("Idle", {"Idle", 1.f, true});
    Anim->AddState("Mining", {"Mining", 0.5f, false});
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Idle"));
    Frames(3);
    EXPECT_NEAR(Anim->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.3f, 1e-5);
    // The third argument is a share of the clip, not seconds: 0.5 of this 0.5 s clip is 0.25 s in.
    Anim->Play("Mining", 0, 0.5f);
    AnimatorStateInfo info = Anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.ShortNameHash, Hash("Mining"));
    EXPECT_FLOAT_EQ(info.NormalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.Length, 0.5f);
    EXPECT_FALSE(info.Loop);
    Frames(10);  // a clip that does not loop holds its end
    EXPECT_FLOAT_EQ(Anim->GetCurrentAnimatorStateInfo(0).NormalizedTime, 1.f);
    // Play also takes the hash of a name. Without a time the state starts from 0, so 25 frames of
    // a 1 s clip give 2.5.
    Anim->Play(Hash("Idle"));
    Frames(25);  // looping clips keep counting
    EXPECT_NEAR(Anim->GetCurrentAnimatorStateInfo(0).NormalizedTime, 2.5f, 1e-4);
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndIgnored) {
    Anim->AddState("Idle", {"Idle", 1.f, true});
    Anim->Play("Dance");
    // A hash cannot be turned back into a name for the log, so the warning checked below is the
    // one from the call by name.
    Anim->Play(Hash("Dance"));
    EXPECT_TRUE(Logs.Contains(ELogLevel::Warning, "[Animator] no state 'Dance' on miner"));
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Idle"));
    // A layer that does not exist answers with hash 0 instead of failing.
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(3).ShortNameHash, 0);
}

TEST_F(AnimatorTest, EventsFireOnceWhenTheirTimeIsPassed) {
    AnimationClip mining("Mining", 1.f, false);
    // One event sits at the very start, one between two frames and one at the very end, the places
    // where an event is easily lost or fired twice.
    mining.Events = {{0.f, "Start"}, {0.45f, "OnTrigger"}, {1.f, "End"}};
    Anim->AddState("Idle", {"Idle", 1.f, true});
    Anim->AddState("Mining", mining);
    Anim->Play("Mining");
    Anim->Advance(0);  // an update by 0 shows the change and fires what sits at the start
    EXPECT_EQ(Heard->Heard, std::vector<std::string>{"Start"});
    // Four frames reach 0.4, short of 0.45, and must not fire Start again. The fifth reaches 0.5
    // and passes OnTrigger.
    Frames(4);
    EXPECT_EQ(Heard->Heard, (std::vector<std::string>{"Start"}));
    Frames(1);
    EXPECT_EQ(Heard->Heard, (std::vector<std::string>{"Start", "OnTrigger"}));
    // The clip ends after five of these frames and then holds its end, where End must not repeat.
    Frames(10);
    EXPECT_EQ(Heard->Heard, (std::vector<std::string>{"Start", "OnTrigger", "End"}));
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLoopEvenInOneLongStep) {
    AnimationClip walk("Walk", 0.5f, true);
    walk.Events = {{0.25f, "Step"}};
    Anim->AddState("Walk", walk);
    // 1.6 s is three loops of 0.5 s and 0.1 s of a fourth, too little to reach the event there, so
    // the count is 3 and not 4.
    Anim->Advance(1.6f);  // three loops passed
    EXPECT_EQ(Heard->Heard.size(), 3u);
}

TEST_F(AnimatorTest, NamedHandlersComeFirstAndUnhandledEventsAreLogged) {
    AnimationClip clip("Hit", 0.3f, false);
    clip.Events = {{0.1f, "OnTrigger"}, {0.2f, "Unhandled"}};
    Anim->AddState("Hit", clip);
    int direct = 0;
    Anim->SetEventHandler("OnTrigger", [&] { ++direct; });
    Frames(3);
    EXPECT_EQ(direct, 1);
    // The handler took OnTrigger, so the Listener was not asked. Unhandled has no handler; the
    // Listener turned it down, and that leads to the warning.
    EXPECT_TRUE(Heard->Heard.empty());
    EXPECT_TRUE(
        Logs.Contains(ELogLevel::Warning, "[Animator] no handler for animation event 'Unhandled' on miner"));
}

TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateStopsTheRestOfTheClipsEvents) {
    AnimationClip clip("Mining", 1.f, false);
    // Both events share one moment, so they fall in the same step. Late has no handler of its own
    // and would show up in the Listener if the step went on after Swap changed the state.
    clip.Events = {{0.1f, "Swap"}, {0.1f, "Late"}};
    Anim->AddState("Mining", clip);
    Anim->AddState("Idle", {"Idle", 1.f, true});
    Anim->SetEventHandler("Swap", [&] { Anim->Play("Idle"); });
    Frames(2);
    EXPECT_TRUE(Heard->Heard.empty());
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Idle"));
}

TEST_F(AnimatorTest, TriggersAndExitTimesMoveBetweenStates) {
    auto controller = std::make_shared<AnimatorController>();
    controller->States = {{"Idle", {"Idle", 1.f, true}, 0, 1},
                          {"Hit", {"Hit", 0.3f, false}, 0, 1},
                          {"Walk", {"Walk", 1.f, true}, 0, 1}};
    // An empty first name lets a transition start from the state that happens to play, here Idle
    // to Hit. An empty trigger name makes it wait for the end of its state, as from Hit to Idle.
    controller->Transitions = {
        {"", "Hit", "Hurt", 1, 0}, {"Hit", "Idle", "", 1, 0}, {"Idle", "Walk", "Go", 1, 0}};
    Anim->SetController(controller);
    Anim->SetTrigger("Hurt");
    Frames(1);
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Hit"));
    EXPECT_FALSE(Anim->IsTriggerSet("Hurt"));  // used up
    // Hit lasts 0.3 s, so three frames bring it to its end.
    Frames(3);
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Idle"));  // at the end of Hit
    Anim->SetTrigger("Go");
    // The trigger is taken back before a frame could use it, so Idle must not move on to Walk.
    Anim->ResetTrigger("Go");
    Frames(2);
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Idle"));
    // The shared controller is not changed by a state added to one animator.
    Anim->AddState("Extra", {"Extra", 1.f, false});
    EXPECT_EQ(controller->States.size(), 3u);
    EXPECT_EQ(Anim->Controller()->States.size(), 4u);
}

TEST_F(AnimatorTest, AnotherControllerBringsItsOwnTransitions) {
    // Builds a controller whose first state, 0.5 s long, passes to the second at its end without a
    // trigger. Only the names differ between two of them, so a mix-up of old and new transitions
    // shows.
    const auto make = [](const char* inFirst, const char* inSecond) {
        auto controller = std::make_shared<AnimatorController>();
        controller->States = {{inFirst, {inFirst, 0.5f, false}, 0, 1}, {inSecond, {inSecond, 1.f, true}, 0, 1}};
        controller->Transitions = {{inFirst, inSecond, "", 1, 0}};
        return controller;
    };
    Anim->SetController(make("Idle", "Walk"));
    Frames(40);
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Walk"));
    // The same number of transitions, other states: the new ones apply, not the old ones.
    Anim->SetController(make("Open", "Shut"));
    // With the transitions of the earlier controller still in use, nothing would lead out of Open
    // and it would hold its end.
    Frames(40);
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Shut"));
    Anim->AddState("Spin", {"Spin", 1.f, true});
    Anim->AddTransition({"", "Spin", "Turn", 1, 0});
    Anim->SetTrigger("Turn");
    Frames(1);
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Spin")) << "a transition added later";
}

TEST_F(AnimatorTest, RebindGoesBackToTheFirstStateAndClearsTriggers) {
    Anim->AddState("Idle", {"Idle", 1.f, true});
    Anim->AddState("Walk", {"Walk", 1.f, true});
    // Moves away from both the first state and time 0, so that Rebind has something to undo.
    Anim->Play("Walk", 0, 0.7f);
    Anim->SetTrigger("x");
    Anim->Rebind();
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).ShortNameHash, Hash("Idle"));
    EXPECT_EQ(Anim->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0);
    EXPECT_FALSE(Anim->IsTriggerSet("x"));
}

TEST_F(AnimatorTest, SpeedEnabledAndUnscaledTime) {
    Anim->AddState("Walk", {"Walk", 1.f, true});
    Anim->Speed = 2;
    // Two frames of 0.1 s at speed 2 advance the 1 s clip by 0.4.
    Frames(2);
    EXPECT_NEAR(Anim->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.4f, 1e-5);
    Anim->SetEnabled(false);
    Frames(2);
    EXPECT_NEAR(Anim->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.4f, 1e-5);
    Anim->SetEnabled(true);
    Time::SetTimeScale(0);
    Frames(1);
    EXPECT_NEAR(Anim->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.4f, 1e-5);
    // The time scale is still 0, so the next step can only come from unscaled time. Speed still
    // counts: 0.4 + 0.1 * 2 = 0.6.
    Anim->UnscaledTime = true;
    Frames(1);
    EXPECT_NEAR(Anim->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.6f, 1e-5);
}

TEST_F(AnimatorTest, CurvesAndSpriteFramesDriveTheObject) {
    auto* sprite = Obj->AddComponent<SpriteRenderer>();
    // Two empty sprites are enough, because the checks compare the pointers and not the pictures.
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    AnimationClip swing("Swing", 1.f, false);
    swing.SpriteFrames = {a, b};
    swing.PositionCurve = {{0, {0, 0, 0}}, {1, {10, 0, 0}}};
    swing.RotationCurve = {{0, 0.f}, {0.5f, 90.f}};
    swing.ScaleCurve = {{0, {1, 1, 1}}, {1, {2, 2, 1}}};
    swing.ColorCurve = {{0, Color::White()}, {1, Color::Clear()}};
    Anim->AddState("Swing", swing);
    // At 0.3 s the position is 3 of 10, the scale 1.3 and the alpha 0.7. The rotation reaches its
    // last key at 0.5 s, so it stands at 0.3 / 0.5 * 90 = 54 degrees.
    Frames(3);
    EXPECT_NEAR(Obj->LocalPosition().X, 3, 1e-4);
    EXPECT_NEAR(Obj->LocalRotation(), 54, 1e-3);
    EXPECT_NEAR(Obj->LocalScale().X, 1.3f, 1e-4);
    EXPECT_NEAR(sprite->Tint.A, 0.7f, 1e-4);
    EXPECT_EQ(sprite->Image, a);
    // The two sprites share the 1 s clip evenly: 0.3 s shows the first and 0.6 s the second.
    Frames(3);
    EXPECT_EQ(sprite->Image, b);
    EXPECT_FLOAT_EQ(Obj->LocalRotation(), 90);  // held after the last key
}

}  // namespace
}  // namespace dv
