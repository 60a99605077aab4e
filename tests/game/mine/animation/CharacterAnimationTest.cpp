/*
 * Drives CharacterAnimation through an Animator in fixed frames of 0.1 s, so a number of frames
 * stands for a moment in a clip. Recorder callbacks append the values a swing hands over to a
 * shared list of hits, and the tests compare that list and the current state name before and after
 * the hit moment and the clip end. Swings run as routines started on the component, so their
 * handles show when a swing has ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/mine/animation/CharacterAnimation.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

struct Hit {
    float SpawnTimePerCycle, SpawnInterval;
    int Remaining, ToSpawn;
    int Which;
    // Exact float comparison is enough here, because a swing hands its values to the callback
    // unchanged.
    bool operator==(const Hit&) const = default;
};

class CharacterAnimationTest : public dv::test::EngineTest {
protected:
    // The animator and its controller are in place before CharacterAnimation is added, so the
    // component starts with both present.
    CharacterAnimationTest() : EngineTest(0.1) {
        Obj = dv::SceneObject::Create("miner");
        Animator = Obj->AddComponent<dv::Animator>();
        // A mining swing of 1 s whose hit moment is at 0.45 s.
        Animator->SetController(CharacterAnimation::MakeController(1.0f, 0.45f));
        Anim = Obj->AddComponent<CharacterAnimation>();
    }
    CharacterAnimation::MiningEffectCallback Recorder(int inWhich) {
        // The lambda keeps a pointer to the fixture, so it may be called only while the fixture
        // lives. The tag tells which of several requests was answered.
        return [this, inWhich](float a, float b, int c, int d) { Hits.push_back({a, b, c, d, inWhich}); };
    }
    dv::SceneObject* Obj;
    dv::Animator* Animator;
    CharacterAnimation* Anim;
    std::vector<Hit> Hits;
};

TEST_F(CharacterAnimationTest, StartsOnUnscaledTimeInTheFirstState) {
    EXPECT_TRUE(Animator->UnscaledTime);
    EXPECT_EQ(Anim->GetCurrentAnimationName(), "Idle");
    // With the scale at zero only unscaled time advances: two frames move the 0.6 s Walk clip by
    // 0.2 s. After the switch to scaled time, two more frames add nothing.
    dv::Time::SetTimeScale(0);
    Anim->PlayAnimation("Walk");
    Frames(2);
    EXPECT_NEAR(Animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.2f / 0.6f, 1e-4);
    Anim->SetUnscaledTimeMode(false);
    Frames(2);
    EXPECT_NEAR(Animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.2f / 0.6f, 1e-4);
}

TEST_F(CharacterAnimationTest, PlayingTheStateThatPlaysDoesNotRestartIt) {
    Anim->PlayAnimation("Walk");
    Frames(3);
    const float before = Animator->GetCurrentAnimatorStateInfo(0).NormalizedTime;
    Anim->PlayAnimation("Walk");
    // No frame runs between the two readings, so a difference could come only from the repeated
    // call.
    EXPECT_FLOAT_EQ(Animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, before);
    Anim->PlayAnimation("Hit");
    EXPECT_EQ(Anim->GetCurrentAnimationName(), "Hit");
    EXPECT_EQ(Animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0);
}

TEST_F(CharacterAnimationTest, AnUnknownNameIsWarnedAndTheStateStays) {
    Anim->PlayAnimation("Walk");
    Anim->PlayAnimation("Dance");
    EXPECT_EQ(Logs.Texts(dv::ELogLevel::Warning),
              std::vector<std::string>{"Animation name 'Dance' not found."});
    EXPECT_EQ(Anim->GetCurrentAnimationName(), "Walk");
}

TEST_F(CharacterAnimationTest, AStateOutsideTheSixReadsAsUnknown) {
    Animator->AddState("Celebrate", {"Celebrate", 1.f, false});
    // Played on the animator directly, so the name is read back without having passed through
    // PlayAnimation.
    Animator->Play("Celebrate");
    EXPECT_EQ(Anim->GetCurrentAnimationName(), "Unknown");
}

TEST_F(CharacterAnimationTest, AMiningSwingCallsBackAtItsHitMomentAndEndsAfterTheClip) {
    auto handle = Anim->StartRoutine(Anim->Co_PlayMining(Recorder(1), 0.2f, 0.05f, 7, 3));
    // Checked without a frame in between: the swing enters its state as soon as the routine
    // starts.
    EXPECT_EQ(Anim->GetCurrentAnimationName(), "Mining");
    // Four frames reach 0.4 s, short of the hit at 0.45 s; the fifth reaches 0.5 s and passes it.
    // Six more make 1.1 s, past the end of the 1 s clip.
    Frames(4);
    EXPECT_TRUE(Hits.empty());
    Frames(1);
    ASSERT_EQ(Hits.size(), 1u);
    EXPECT_EQ(Hits[0], (Hit{0.2f, 0.05f, 7, 3, 1}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(6);
    EXPECT_FALSE(handle.IsRunning());
    // The hit moment outside a swing calls nothing.
    Anim->PlayAnimation("Idle");
    Anim->OnTrigger();
    EXPECT_EQ(Hits.size(), 1u);
}

// A dig that swings twice in a row, as a miner's dig cycle does.
dv::Routine Co_TwoSwings(CharacterAnimation* inAnim, CharacterAnimation::MiningEffectCallback inFirst,
                         CharacterAnimation::MiningEffectCallback inSecond) {
    // The callbacks are taken by value because the routine outlives the statement that started it,
    // and references to the temporaries passed in would dangle by the second swing.
    co_await inAnim->Co_PlayMining(std::move(inFirst), 1, 1, 2, 1);
    co_await inAnim->Co_PlayMining(std::move(inSecond), 1, 1, 1, 1);
}

TEST_F(CharacterAnimationTest, TwoSwingsInARowGiveTwoHits) {
    auto handle = Anim->StartRoutine(Co_TwoSwings(Anim, Recorder(1), Recorder(2)));
    // Ten frames play the first swing to its end. A request made while a swing runs ends at once,
    // so the second can give a hit only if the first has let go of Mining by then.
    Frames(10);
    ASSERT_EQ(Hits.size(), 1u);
    EXPECT_EQ(Anim->GetCurrentAnimationName(), "Mining") << "the second swing started";
    Frames(12);
    ASSERT_EQ(Hits.size(), 2u) << "the second swing reached its hit moment";
    EXPECT_EQ(Hits[1].Which, 2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Anim->GetCurrentAnimationName(), "Idle") << "a finished swing leaves Mining";
}

TEST_F(CharacterAnimationTest, AMiningStatePlayedAloneLeavesForIdleWhenItsClipEnds) {
    Anim->PlayAnimation("Mining");
    // No routine runs here, yet the state must still end: it is Mining at 0.9 s and Idle by 1.2 s.
    // Were it to stay in Mining, the swing requested below could not start afresh.
    Frames(9);
    EXPECT_EQ(Anim->GetCurrentAnimationName(), "Mining");
    Frames(3);
    EXPECT_EQ(Anim->GetCurrentAnimationName(), "Idle");
    auto swing = Anim->StartRoutine(Anim->Co_PlayMining(Recorder(1), 0, 0, 0, 0));
    EXPECT_TRUE(swing.IsRunning()) << "a new swing starts";
    Frames(6);
    EXPECT_EQ(Hits.size(), 1u);
}

TEST_F(CharacterAnimationTest, ASecondRequestDuringTheSwingKeepsTheFirstCallbackAndValues) {
    auto first = Anim->StartRoutine(Anim->Co_PlayMining(Recorder(1), 1, 2, 3, 4));
    Frames(2);
    // All values and the tag differ from the first request, so if any of them were taken over, the
    // comparison below would show it.
    auto second = Anim->StartRoutine(Anim->Co_PlayMining(Recorder(2), 9, 9, 9, 9));
    EXPECT_FALSE(second.IsRunning());                                                  // ended at once
    EXPECT_NEAR(Animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.2f, 1e-4);  // not restarted
    Frames(3);
    ASSERT_EQ(Hits.size(), 1u);
    EXPECT_EQ(Hits[0], (Hit{1, 2, 3, 4, 1}));
    EXPECT_TRUE(first.IsRunning());  // the first swing still owns the state
}

TEST_F(CharacterAnimationTest, LengthsComeFromTheControllerAndAreCached) {
    EXPECT_FLOAT_EQ(Anim->GetAnimatorLength(Animator, "Mining"), 1.0f);
    // A length once asked for is kept even when the controller changes: Mining stays at 1 s though
    // the new clip lasts 2 s. Walk is asked for the first time here.
    Animator->SetController(CharacterAnimation::MakeController(2.0f, 1.0f));
    EXPECT_FLOAT_EQ(Anim->GetAnimatorLength(Animator, "Mining"), 1.0f);  // cached
    EXPECT_FLOAT_EQ(Anim->GetAnimatorLength(Animator, "Walk"), 0.6f);
    // A name without a clip falls back to the state playing now, and is not cached.
    Anim->PlayAnimation("Hit");
    EXPECT_FLOAT_EQ(Anim->GetAnimatorLength(Animator, "Nothing"), 0.4f);
    Anim->PlayAnimation("Stay");
    // The same unknown name now gives the length of Stay instead of the 0.4 s of Hit, which a
    // cached answer could not do.
    EXPECT_FLOAT_EQ(Anim->GetAnimatorLength(Animator, "Nothing"), 1.0f);
    EXPECT_EQ(Anim->GetAnimatorLength(nullptr, "Nothing"), 0);
}

TEST_F(CharacterAnimationTest, WithoutAnAnimatorEverythingIsQuiet) {
    auto* bare = dv::SceneObject::Create("foreman");
    auto* anim = bare->AddComponent<CharacterAnimation>();
    EXPECT_EQ(anim->GetCurrentAnimationName(), "Unknown");
    anim->PlayAnimation("Walk");
    auto routine = anim->StartRoutine(anim->Co_PlayMining(Recorder(1), 0, 0, 0, 0));
    // The routine finishes inside StartRoutine and never waits for a hit moment that no animator
    // would bring.
    EXPECT_FALSE(routine.IsRunning());
    anim->OnTrigger();
    EXPECT_TRUE(Hits.empty());
}

}  // namespace
}  // namespace deepvein
