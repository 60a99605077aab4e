/*
 * Drives single tweens through their whole life: delay, start, easing, loops, completion, kill,
 * rewind and jumps in time. Each test creates tweens through the shared factory functions, chains
 * settings on them, advances the engine by frames and reads the object or the callback counters.
 * The engine steps the active tweens, so without frames only direct control calls such as Goto,
 * Rewind or Kill change anything. Many tests set linear ease because the default out-quad would
 * not give round values half-way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

// Frames of a tenth of a second keep the expected values round.
class TweenTest : public test::EngineTest {
protected:
    TweenTest() : EngineTest(0.1) {}
    SceneObject* Make(Vector3 inAt = {}) {
        auto* o = SceneObject::Create("thing");
        o->SetPosition(inAt);
        return o;
    }
};

TEST_F(TweenTest, MovesLinearlyAndCompletesOnce) {
    auto* o = Make();
    int completed = 0;
    auto t = Tweens::Move(o, {10, 20, 0}, 1.0f);
    t->SetEase(EEase::Linear).OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_NEAR(o->Position().X, 5, 1e-3);
    EXPECT_NEAR(o->Position().Y, 10, 1e-3);
    // Eleven frames in all, one more than the second needs, so a rounding error in the summed time
    // can't leave the tween unfinished. The extra frame also shows that completion is reported
    // once.
    Frames(6);
    EXPECT_EQ(o->Position(), (Vector3{10, 20, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, LocalMoveWorksInTheParentsSpace) {
    auto* parent = Make({100, 0, 0});
    auto* child = SceneObject::Create("child", parent);
    Tweens::LocalMoveY(child, 4, 0.2f);
    Tweens::MoveX(parent, 110, 0.2f);
    Frames(3);
    EXPECT_NEAR(child->LocalPosition().Y, 4, 1e-4);
    // The child's local X stays 0, so it is carried along by the parent's move while its own tween
    // changes local Y.
    EXPECT_NEAR(child->Position().X, 110, 1e-4);
    EXPECT_NEAR(child->Position().Y, 4, 1e-4);
}

TEST_F(TweenTest, ScaledTweensStopWithTheClockAndUnscaledOnesGoOn) {
    auto* a = Make();
    auto* b = Make();
    Tweens::MoveX(a, 10, 1.f)->SetEase(EEase::Linear);
    Tweens::MoveX(b, 10, 1.f)->SetEase(EEase::Linear).SetUnscaled();
    // Set after both tweens exist: the scale has to be applied on each step, not fixed at
    // creation.
    Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(a->Position().X, 0);
    EXPECT_NEAR(b->Position().X, 5, 1e-3);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    auto* o = Make();
    Tweens::MoveX(o, 10, 0.4f)->SetDelay(0.3f).SetEase(EEase::Linear);
    Frames(2);
    EXPECT_EQ(o->Position().X, 0);
    o->SetPosition({6, 0, 0});  // moved by someone else while the tween waits
    Frames(3);                  // 0.5 s: delay over, 0.2 s into the move
    // Half of the 0.4 s move from the new start: 6 + 0.5 * (10 - 6) = 8. A start value read at
    // creation would give 5.
    EXPECT_NEAR(o->Position().X, 8, 1e-3);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    auto* o = Make({3, 0, 0});
    Tweens::MoveX(o, 2, 0.2f)->SetRelative();
    Frames(3);
    EXPECT_NEAR(o->Position().X, 5, 1e-4);
}

TEST_F(TweenTest, ADestroyedTargetEndsTheTweenQuietly) {
    auto* o = Make();
    bool called = false;
    auto t = Tweens::MoveX(o, 10, 1.f);
    t->OnComplete([&] { called = true; }).OnUpdate([&] { ASSERT_NE(o, nullptr); });
    Frames(2);
    SceneObject::Destroy(o);
    // Far longer than the tween would have lasted, so a completion that was merely late would show
    // up here.
    Frames(20);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // Control calls on a tween whose object is gone do nothing.
    t->Complete();
    t->Rewind();
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, FloatTweenThroughGetterAndSetterEndsWithItsTarget) {
    float alpha = 1;
    auto* owner = Make();
    // The tween moves a plain float, so the owner's id in the last argument is its only link to an
    // object's life. Both lambdas refer to the local variable, which must outlive the tween.
    auto t = Tweens::Fade([&] { return alpha; }, [&](const float& a) { alpha = a; }, 0, 1.f, owner->Id());
    t->SetEase(EEase::Linear);
    Frames(5);
    EXPECT_NEAR(alpha, 0.5f, 1e-3);
    SceneObject::Destroy(owner);
    Frames(1);  // the object goes at the end of this frame
    // Read after the frame in which the owner goes, because the tween may still advance during
    // that frame.
    const float last = alpha;
    Frames(10);
    EXPECT_EQ(alpha, last);
    EXPECT_GT(alpha, 0.f);
}

TEST_F(TweenTest, RotationModes) {
    // Rotation is expected unwrapped: 350 to 10 the short way is +20 degrees and ends at 370, not
    // 10. A difference of whole turns shrinks to no movement in the shortest mode, while the other
    // mode keeps it in full.
    struct Case {
        float From, To;
        ERotateMode Mode;
        float Half, End;
    };
    const Case cases[] = {
        {0, 720, ERotateMode::Beyond, 360, 720},     // two full turns
        {350, 10, ERotateMode::Shortest, 360, 370},  // across 0 the short way
        {10, 350, ERotateMode::Shortest, 0, -10},    // backwards across 0
        {0, 720, ERotateMode::Shortest, 0, 0},       // already there
        {0, -450, ERotateMode::Beyond, -225, -450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.To);
        auto* o = Make();
        o->SetRotation(c.From);
        Tweens::Rotate(o, c.To, 1.f, c.Mode)->SetEase(EEase::Linear);
        Frames(5);
        EXPECT_NEAR(o->Rotation(), c.Half, 1e-2);
        Frames(6);
        EXPECT_NEAR(o->Rotation(), c.End, 1e-2);
    }
}

TEST_F(TweenTest, ScaleEvenlyKeepsDepthScale) {
    auto* o = Make();
    o->SetLocalScale({1, 1, 3});
    Tweens::Scale(o, 2.f, 0.2f);
    Frames(3);
    // The single factor applies to X and Y only; the depth scale of 3 must survive unchanged.
    EXPECT_EQ(o->LocalScale(), (Vector3{2, 2, 3}));
}

TEST_F(TweenTest, KillByTargetLeavesOtherTweensAlone) {
    auto* a = Make();
    auto* b = Make();
    int completed = 0, killed = 0;
    Tweens::MoveX(a, 10, 1.f)->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Tweens::MoveY(a, 10, 1.f);
    Tweens::MoveX(b, 10, 1.f)->SetEase(EEase::Linear);
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(a->Id()));
    // Both tweens of the object are counted, but only the first has a kill callback, so that
    // counter ends at 1. The completion callback must stay silent.
    EXPECT_EQ(Tweens::Kill(a->Id()), 2);
    EXPECT_FALSE(Tweens::IsTweening(a->Id()));
    const Vector3 stopped = a->Position();
    Frames(3);
    EXPECT_EQ(a->Position(), stopped);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_NEAR(b->Position().X, 5, 1e-3);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    auto* o = Make();
    int completed = 0;
    auto t = Tweens::MoveX(o, 10, 1.f);
    t->OnComplete([&] { ++completed; });
    Frames(1);
    t->Kill(true);
    EXPECT_EQ(o->Position().X, 10);
    EXPECT_EQ(completed, 1);
    // The second call meets a tween that has already ended and must not report completion again.
    t->Kill(true);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RewindRestoresTheStartAndRestartPlaysAgain) {
    auto* o = Make({1, 0, 0});
    auto t = Tweens::MoveX(o, 10, 0.5f);
    // Without this the finished tween would be dropped and could not be rewound.
    t->SetAutoKill(false);
    Frames(10);
    EXPECT_EQ(o->Position().X, 10);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->IsActive());  // kept for a rewind
    t->Rewind();
    EXPECT_EQ(o->Position().X, 1);
    EXPECT_FALSE(t->IsPlaying());
    // Rewind also pauses, so these frames must leave the object at its start until Restart is
    // called.
    Frames(3);
    EXPECT_EQ(o->Position().X, 1);
    t->Restart();
    Frames(6);
    EXPECT_EQ(o->Position().X, 10);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        ELoopType Type;
        float At15;  // after 1.5 loops
        float AtEnd;
    };
    for (const Case& c : {Case{ELoopType::Restart, 5, 10}, Case{ELoopType::Yoyo, 5, 0}}) {
        auto* o = Make();
        int completed = 0;
        auto t = Tweens::MoveX(o, 10, 1.f);
        t->SetEase(EEase::Linear).SetLoops(2, c.Type).OnComplete([&] { ++completed; });
        Frames(12);  // 1.2 s
        // This is the check that tells the loop types apart: 0.2 s into the second loop, restart
        // stands at 2 and yoyo at 8. At 1.5 loops both happen to be at 5.
        EXPECT_NEAR(o->Position().X, c.Type == ELoopType::Yoyo ? 8 : 2, 1e-3);
        EXPECT_EQ(t->CompletedLoops(), 1);
        Frames(3);
        EXPECT_NEAR(o->Position().X, c.At15, 1e-3);
        Frames(6);
        // After two loops yoyo is back at its start, while restart rests on its end value.
        // Completion is reported once for the whole tween, not once per loop.
        EXPECT_NEAR(o->Position().X, c.AtEnd, 1e-3);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, GotoShowsATimeAndPlaysOnlyWhenAsked) {
    auto* o = Make();
    auto t = Tweens::MoveX(o, 10, 1.f);
    t->SetEase(EEase::Linear).SetDelay(5);  // Goto times leave the delay out
    t->Goto(0.25f);
    EXPECT_NEAR(o->Position().X, 2.5f, 1e-4);
    EXPECT_FALSE(t->IsPlaying());
    Frames(3);
    EXPECT_NEAR(o->Position().X, 2.5f, 1e-4);
    // Playing on from 0.5 s, two frames lead to 0.7 s and X = 7. The five-second delay must not be
    // waited for here either.
    t->Goto(0.5f, true);
    Frames(2);
    EXPECT_NEAR(o->Position().X, 7, 1e-3);
    bool completed = false;
    t->OnComplete([&] { completed = true; });
    t->Goto(3);  // past the end: complete
    EXPECT_TRUE(completed);
    EXPECT_EQ(o->Position().X, 10);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    auto* o = Make();
    bool completed = false;
    auto t = Tweens::MoveX(o, 10, 0.5f);
    t->SetLoops(-1).OnComplete([&] { completed = true; });
    // An endless tween has no total length, which is reported as a negative number; code that sums
    // durations has to allow for that.
    EXPECT_LT(t->FullDuration(), 0);
    Frames(100);
    EXPECT_TRUE(t->IsActive());
    // There is no end to jump to, so this must neither finish the tween nor run its callback. Only
    // a kill ends it.
    t->Complete();
    EXPECT_FALSE(completed);
    Tweens::KillAll();
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, ZeroDurationLandsOnTheFirstStep) {
    auto* o = Make();
    int completed = 0;
    // The progress of a tween without length can't be found by dividing by its duration, so it
    // must go straight to its end value.
    Tweens::MoveX(o, 7, 0)->OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(o->Position().X, 7);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
    std::vector<double> at;
    Tweens::DelayedCall(0.35f, [&] { at.push_back(Time::GameTime()); });
    Frames(10);
    ASSERT_EQ(at.size(), 1u);
    // A call can only run on a frame: 0.35 s falls between the third and fourth, so it comes at
    // 0.4.
    EXPECT_NEAR(at[0], 0.4, 1e-6);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    auto* o = Make();
    std::shared_ptr<Tween> second;
    // The callback runs while tweens are being stepped, so the set of active tweens grows and
    // shrinks in the middle of that step. X staying at 5 shows that the move back to 0 was killed,
    // and Y reaching 3 shows that a tween started after the kill lives on.
    Tweens::MoveX(o, 5, 0.2f)->OnComplete([&] {
        second = Tweens::MoveX(o, 0, 0.2f);
        Tweens::Kill(o->Id());  // kills the new one too
        second = Tweens::MoveY(o, 3, 0.2f);
    });
    Frames(10);
    EXPECT_EQ(o->Position().X, 5);
    EXPECT_EQ(o->Position().Y, 3);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndEndsItsTweenOnly) {
    auto* o = Make();
    Tweens::MoveX(o, 5, 0.1f)->OnComplete([] { throw std::runtime_error("boom"); });
    // A second tween on the same object, still running when the callback throws. It must reach 5,
    // so the error may not break off the frame's step or end other tweens of that target.
    Tweens::MoveY(o, 5, 0.3f);
    Frames(5);
    EXPECT_TRUE(Logs.Contains(ELogLevel::Error, "[Tween] Error in a tween callback: boom"));
    EXPECT_EQ(o->Position().Y, 5);
}

TEST_F(TweenTest, ANewEngineStartsWithoutTheOldTweens) {
    float value = 0;
    Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1, 100);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    // The old engine is gone before the new one is built; assigning alone would construct the new
    // engine first. The unfinished tween of 100 s must not carry over.
    TheEngine.reset();
    TheEngine = std::make_unique<Engine>(std::make_unique<SimulatedClock>(0.1));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

}  // namespace
}  // namespace dv
