/*
 * Steps the engine in frames of 0.2 s to check when delayed callbacks run and what the returned
 * handles may still do afterwards. Call waits for a time and WaitComplete for an animation state
 * to end; both return a handle and draw their objects from one pool. Since a pooled object soon
 * serves another call, many tests keep an old handle and make sure it can't touch the new one.
 * Others stop, add or dispose calls from inside a running callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/common/DelayedCall.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

class DelayedCallTest : public dv::test::EngineTest {
protected:
    DelayedCallTest() : EngineTest(0.2) { Calls = DelayedCall::Instance(); }
    // The frame (1-based) in which the callback ran, or 0.
    int FiredAt(float inTime) {
        // Steps one frame at a time and stops as soon as the callback has stored the frame number,
        // so the result is the exact frame and 0 means it did not run within ten.
        int fired = 0;
        Calls->Call(inTime, [&fired] { fired = static_cast<int>(dv::Time::FrameCount()); });
        for (int i = 0; i < 10 && fired == 0; ++i) Frames(1);
        return fired;
    }
    DelayedCall* Calls;
};

TEST_F(DelayedCallTest, FiresInTheFirstFrameThatFindsTheTimePassed) {
    // A frame compares the time gathered so far before adding its own 0.2 s, and the wait must be
    // exceeded, not just reached. A wait of 0 therefore fails in the first frame at 0 and fires in
    // the second at 0.2.
    struct Case {
        float Time;
        int Frame;
    };
    // Frames of 0.2 s: 0.5 is passed after three frames (0.6), 0.4 is not passed after two (0.4).
    for (Case c : {Case{0.5f, 4}, Case{0.4f, 4}, Case{0.0f, 2}, Case{0.1f, 2}}) {
        const auto start = dv::Time::FrameCount();
        EXPECT_EQ(FiredAt(c.Time) - start, c.Frame) << "time " << c.Time;
    }
}

TEST_F(DelayedCallTest, CallsEndingTogetherFireInOrderAndCallbackAddsRunSameFrame) {
    std::vector<std::string> order;
    Calls->Call(0.3f, [&] { order.push_back("a"); });
    Calls->Call(0.3f, [&] {
        order.push_back("b");
        // elapsed 0 is not past 0: visited this frame but fires later
        Calls->Call(-1.f, [&] { order.push_back("added"); });
    });
    // A wait of 0.3 is passed after two frames (0.4), so a and b fire in the third, the last one
    // stepped here. The call added by b must run within that same frame.
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "added"}));
}

TEST_F(DelayedCallTest, StoppedCallNeverRunsAndObjectsArePooled) {
    int runs = 0;
    DelayedCallHandle call = Calls->Call(0.1f, [&] { ++runs; });
    const DelayedCallObject* obj = call.Get();
    Calls->Stop(call);
    Calls->Stop(call);  // again: nothing
    EXPECT_EQ(Calls->PendingCount(), 0u);
    // The second Stop must not return the object again. With two entries for it in the pool, two
    // later calls would share one object.
    EXPECT_EQ(Calls->PooledCount(), 1u);
    Frames(5);
    EXPECT_EQ(runs, 0);
    DelayedCallHandle reused = Calls->Call(0.1f, [&] { ++runs; });
    EXPECT_EQ(reused.Get(), obj) << "the pooled object is handed out again";
    Frames(2);
    EXPECT_EQ(runs, 1);
}

// A handle kept past the end of its call must never reach the call that reuses its object.
TEST_F(DelayedCallTest, AStaleHandleLeavesTheCallThatReusedItsObjectAlone) {
    struct Case {
        const char* Name;
        std::function<void(DelayedCallHandle&)> End;
        int OldRuns;
    };
    // Covers each way a call can end. Only the fired one has run its callback, hence the single 1.
    const Case cases[] = {
        {"fired", [&](DelayedCallHandle&) { Frames(2); }, 1},
        {"stopped by its handle", [](DelayedCallHandle& inCall) { inCall.Stop(); }, 0},
        {"stopped by the manager", [&](DelayedCallHandle& inCall) { Calls->Stop(inCall); }, 0},
        {"disposed", [&](DelayedCallHandle&) { Calls->Dispose(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int old = 0;
        int fresh = 0;
        DelayedCallHandle stale = Calls->Call(0.1f, [&] { ++old; });
        ASSERT_TRUE(stale.IsPending());
        c.End(stale);
        EXPECT_FALSE(stale.IsPending());
        EXPECT_EQ(stale.Get(), nullptr);
        DelayedCallHandle next = Calls->Call(0.1f, [&] { ++fresh; });
        // Tries both ways of stopping, through the handle and through the manager, since either
        // could reach the new call.
        stale.Stop();
        Calls->Stop(stale);
        EXPECT_TRUE(next.IsPending()) << "the stale handle stopped the new call";
        // The two may refer to the same pooled object, so a handle has to compare more than its
        // address.
        EXPECT_NE(next, stale);
        Frames(3);
        EXPECT_EQ(fresh, 1);
        EXPECT_EQ(old, c.OldRuns);
    }
}

TEST_F(DelayedCallTest, AStaleAnimationWaitHandleLeavesTheNextWaitAlone) {
    auto* obj = dv::SceneObject::Create("miner");
    auto* anim = obj->AddComponent<dv::Animator>();
    anim->AddState("Idle", {"Idle", 1.0f, true});
    anim->AddState("Mining", {"Mining", 0.5f, false});
    anim->Play("Idle");
    int done = 0;
    DelayedCallHandle first = Calls->WaitComplete(anim, 0, [&] { ++done; });
    first.Stop();
    DelayedCallHandle second = Calls->WaitComplete(anim, 0, "Idle", [&] { ++done; });
    EXPECT_EQ(Calls->PooledCount(), 0u) << "the second wait reused the first one's object";
    first.Stop();
    EXPECT_TRUE(second.IsPending());
    Frames(1);
    anim->Play("Mining");
    Frames(1);
    // Only the second wait counts, as the first was stopped before its state changed.
    EXPECT_EQ(done, 1);
}

TEST_F(DelayedCallTest, ACallbackMayStopItselfStartTheNextCallOrDisposeEverything) {
    int next = 0;
    // Declared before the call is made so that the callback can capture it by reference and find
    // it filled in by the time it runs.
    DelayedCallHandle self;
    self = Calls->Call(0.f, [&] {
        Calls->Stop(self);
        // Takes the object this callback is running on from the pool.
        Calls->Call(0.f, [&] { ++next; });
    });
    Frames(2);
    EXPECT_EQ(Calls->PendingCount(), 1u) << "the call made in the callback was cancelled";
    Frames(2);
    EXPECT_EQ(next, 1);

    int after = 0;
    int later = 0;
    // Dispose runs while the manager is still going through its calls. It must drop those waiting
    // for this same frame, yet keep the one made right after it.
    Calls->Call(0.f, [&] {
        Calls->Dispose();
        Calls->Call(0.f, [&] { ++after; });
    });
    DelayedCallHandle dropped = Calls->Call(0.f, [&] { ++later; });
    Frames(2);
    EXPECT_FALSE(dropped.IsPending());
    dropped.Stop();
    Frames(2);
    EXPECT_EQ(later, 0) << "disposed in the same frame: never runs";
    EXPECT_EQ(after, 1);
}

TEST_F(DelayedCallTest, HandlesOutliveTheManager) {
    int runs = 0;
    DelayedCallHandle call = Calls->Call(1.f, [&] { ++runs; });
    // Destroying the owner takes the manager with it. The handle must then report that nothing is
    // pending, and Stop must do nothing, without reaching for the manager.
    dv::SceneObject::Destroy(Calls->Owner());
    Frames(1);
    EXPECT_FALSE(call.IsPending());
    call.Stop();
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedCallTest, AnimationWaitEndsOnFinishReplaceOrDestroy) {
    auto* obj = dv::SceneObject::Create("miner");
    auto* anim = obj->AddComponent<dv::Animator>();
    anim->AddState("Mining", {"Mining", 0.5f, false});
    anim->AddState("Idle", {"Idle", 1.0f, true});

    anim->Play("Mining");
    int done = 0;
    // The name matches no state, yet the wait still lasts until Mining ends, so the name does not
    // decide when it completes.
    Calls->WaitComplete(anim, 0, "ignored-name", [&] { ++done; });
    Frames(2);  // 0.4 s of a 0.5 s clip
    EXPECT_EQ(done, 0);
    Frames(2);
    EXPECT_EQ(done, 1) << "finished";

    anim->Play("Idle");
    Calls->WaitComplete(anim, 0, [&] { ++done; });
    Frames(2);
    EXPECT_EQ(done, 1);
    anim->Play("Mining");
    Frames(1);
    EXPECT_EQ(done, 2) << "replaced by another state";

    anim->Play("Idle");
    Calls->WaitComplete(anim, 0, [&] { ++done; });
    Frames(1);
    dv::SceneObject::Destroy(obj);
    Frames(1);
    Frames(1);
    EXPECT_EQ(done, 3) << "animator destroyed";
    // The three waits follow one another, each returning its object before the next one starts, so
    // the pool never needs a second.
    EXPECT_EQ(Calls->PooledCount(), 1u) << "each wait reused the one pooled object";
}

TEST_F(DelayedCallTest, DisposeDropsEverythingWithoutRunning) {
    int runs = 0;
    Calls->Call(0.1f, [&] { ++runs; });
    Calls->Dispose();
    Frames(3);
    EXPECT_EQ(runs, 0);
    // Stop puts the object back into the pool, but Dispose empties the pool too. Neither count can
    // be negative, so a sum of 0 proves that both are 0.
    EXPECT_EQ(Calls->PendingCount() + Calls->PooledCount(), 0u);
}

}  // namespace
}  // namespace deepvein
