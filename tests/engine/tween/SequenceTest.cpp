/*
 * Builds sequences from tweens, gaps and callbacks and checks when each part runs and where the
 * object ends up. Callbacks made by the fixture record a label with the game time, so one list of
 * strings shows both order and timing. Frames last 0.1 s, which makes the recorded number equal to
 * the frame count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

class SequenceTest : public test::EngineTest {
protected:
    SequenceTest() : EngineTest(0.1) {}
    // Initialised after the base constructor has run, so the fixture's engine setup comes first.
    SceneObject* O = SceneObject::Create("thing");
    std::vector<std::string> Events;
    Tween::Callback Note(std::string inWhat) {
        return [this, inWhat] {
            // Time is written in tenths, rounded by adding one half. Sums of 0.1 are not exact,
            // and plain truncation could turn 0.9999 s into 9 instead of 10.
            Events.push_back(inWhat + "@" + std::to_string(static_cast<int>(Time::GameTime() * 10 + 0.5)));
        };
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensOnOneTimeline) {
    auto seq = Tweens::MakeSequence();
    auto x = Tweens::MoveX(O, 10, 0.5f);
    auto y = Tweens::MoveY(O, 4, 0.3f);
    auto s = Tweens::Scale(O, 2.f, 0.2f);
    x->SetEase(EEase::Linear).OnComplete(Note("x"));
    y->SetEase(EEase::Linear).OnComplete(Note("y"));
    s->OnStart(Note("s-start"));
    // x fills 0 to 0.5 and y starts beside it at 0. The gap moves the end to 0.7, and s at 1.0
    // pushes it to 1.2, where the appended callback lands.
    seq->Append(x).Join(y).AppendInterval(0.2f).Insert(1.0f, s).AppendCallback(Note("end"));
    seq->OnComplete(Note("seq"));
    EXPECT_NEAR(seq->Duration(), 1.2f, 1e-6);
    // Tweens placed in a sequence no longer play on their own.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);

    Frames(3);
    EXPECT_NEAR(O->Position().X, 6, 1e-3);
    EXPECT_NEAR(O->Position().Y, 4, 1e-3);
    Frames(10);
    EXPECT_EQ(O->Position().X, 10);
    EXPECT_EQ(O->LocalScale().X, 2);
    const std::vector<std::string> expected{"y@3", "x@5", "s-start@10", "end@12", "seq@12"};
    EXPECT_EQ(Events, expected);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, AppendedMovesOfOneObjectChainFromWhereTheLastEnded) {
    auto seq = Tweens::MakeSequence();
    auto relative = Tweens::MoveX(O, 5, 0.2f);
    relative->SetRelative();
    // The offset must be added to where the first move ended: 10 + 5 = 15. A start value read
    // while the sequence was being built would give 5.
    seq->Append(Tweens::MoveX(O, 10, 0.2f)).Append(relative);
    Frames(5);
    EXPECT_NEAR(O->Position().X, 15, 1e-4);
}

TEST_F(SequenceTest, CallbacksInsertedAtTimesRunInTimeOrder) {
    auto seq = Tweens::MakeSequence();
    seq->InsertCallback(0.5f, Note("b")).InsertCallback(0.2f, Note("a")).InsertCallback(0, Note("zero"));
    // Shifts what is already placed by 0.1, so the callbacks at 0, 0.2 and 0.5 run at 0.1, 0.3 and
    // 0.6.
    seq->PrependInterval(0.1f);
    Frames(8);
    const std::vector<std::string> expected{"zero@1", "a@3", "b@6"};
    EXPECT_EQ(Events, expected);
}

TEST_F(SequenceTest, RewindPutsEveryPlacedTweenBack) {
    O->SetPosition({1, 2, 0});
    auto seq = Tweens::MakeSequence();
    seq->Append(Tweens::MoveX(O, 10, 0.2f))
        .Append(Tweens::MoveY(O, 8, 0.2f))
        .Append(Tweens::MoveX(O, -3, 0.2f));
    seq->SetAutoKill(false);
    Frames(7);
    EXPECT_EQ(O->Position(), (Vector3{-3, 8, 0}));
    // Two of the tweens move X, and the third one began at 10. The rewind must end on the first
    // one's start, 1, not on that later value.
    seq->Rewind();
    EXPECT_EQ(O->Position(), (Vector3{1, 2, 0}));
    seq->Restart();
    Frames(3);
    EXPECT_NEAR(O->Position().X, 10, 1e-4);
    EXPECT_NEAR(O->Position().Y, 2 + 6 * 0.75, 1e-3);  // half-way with the default out-quad ease: 0.75 of 6
}

TEST_F(SequenceTest, LoopingSequenceRunsItsCallbacksEveryLoop) {
    auto seq = Tweens::MakeSequence();
    seq->Append(Tweens::MoveX(O, 10, 0.3f)).AppendCallback(Note("loop"));
    seq->SetLoops(3);
    Frames(10);
    EXPECT_EQ(Events.size(), 3u);
    EXPECT_EQ(O->Position().X, 10);
}

TEST_F(SequenceTest, AChildWhoseObjectIsDestroyedIsSkippedAndTheRestPlays) {
    auto* other = SceneObject::Create("other");
    auto seq = Tweens::MakeSequence();
    seq->Append(Tweens::MoveX(other, 10, 0.3f)).Join(Tweens::MoveX(O, 5, 0.3f)).AppendCallback(Note("done"));
    Frames(1);
    // Destroying the target ends a lone tween, but here only that child drops out: the joined move
    // and the callback must still run.
    SceneObject::Destroy(other);
    Frames(5);
    EXPECT_EQ(O->Position().X, 5);
    EXPECT_EQ(Events.size(), 1u);
}

TEST_F(SequenceTest, ATweenCannotBePlacedTwice) {
    auto a = Tweens::MakeSequence();
    auto b = Tweens::MakeSequence();
    auto t = Tweens::MoveX(O, 1, 1);
    a->Append(t);
    EXPECT_THROW(b->Append(t), std::logic_error);
    // A sequence inside itself would have no defined length, so this is refused like a second
    // placement.
    EXPECT_THROW(a->Append(a), std::logic_error);
}

TEST_F(SequenceTest, KilledSequenceStopsItsTweens) {
    auto seq = Tweens::MakeSequence();
    seq->Append(Tweens::MoveX(O, 10, 1.f)).AppendCallback(Note("end"));
    Frames(2);
    // Taken in mid-move; the exact comparison later shows that the child did not advance by even
    // one more frame.
    const float x = O->Position().X;
    seq->Kill();
    Frames(20);
    EXPECT_EQ(O->Position().X, x);
    EXPECT_TRUE(Events.empty());
}

}  // namespace
}  // namespace dv
