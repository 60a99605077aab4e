/*
 * Checks how coroutine routines start, wait, nest, fail and stop when a component runs them on a
 * simulated clock. Small coroutines at the top write tagged steps to a shared list or raise a
 * counter through a pointer. The tests start them on a host component, advance the engine by whole
 * frames and compare the steps, the counters and the engine's count of live routines. A routine
 * runs inside StartRoutine up to its first wait, so expected counts include one step made before
 * any frame has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

// Shared by the coroutines and the tests, and outlives a single test, so the fixture must empty it
// before each one.
std::vector<std::string> gSteps;

struct Host : Component {};

// The tag is taken by value because a coroutine copies its parameters into its own frame; a
// reference to the caller's temporary string would dangle after the wait.
Routine Co_Waits(std::string inTag, double inSeconds) {
    gSteps.push_back(inTag + ":begin");
    co_await WaitSeconds(inSeconds);
    gSteps.push_back(inTag + ":after " + std::to_string(Time::FrameCount()));
}

Routine Co_Child() {
    gSteps.push_back("child:begin");
    co_await NextFrame{};
    gSteps.push_back("child:end");
}

// Awaiting the child hands it control at once. The parent goes on in the same frame in which the
// child ends, without a further frame between them.
Routine Co_Parent() {
    gSteps.push_back("parent:begin");
    co_await Co_Child();
    gSteps.push_back("parent:end " + std::to_string(Time::FrameCount()));
}

// Counts before it waits, so the value is one for the start plus one for each frame resumed: 3
// after two frames. The pointed-to counter must outlive the routine.
Routine Co_Forever(int* ioTicks) {
    for (;;) {
        ++*ioTicks;
        co_await NextFrame{};
    }
}

Routine Co_Throws() {
    co_await NextFrame{};
    throw std::runtime_error("dig failed");
}

// The co_return is never reached, but it makes this function a coroutine. Without it the throw
// would happen in the plain call, and the test would no longer show an error travelling through
// co_await.
Routine Co_ChildThrows() {
    throw std::runtime_error("nested failure");
    co_return;
}

Routine Co_CatchesChild(bool* outCaught) {
    try {
        co_await Co_ChildThrows();
    } catch (const std::exception&) {
        *outCaught = true;
    }
}

class RoutineTest : public test::EngineTest {
protected:
    // 0.25 s frames keep the arithmetic of the time waits exact.
    RoutineTest() : EngineTest(0.25) {
        gSteps.clear();
        // Runs after the base constructor. The fixture keeps a plain pointer and never deletes the
        // component itself.
        host = SceneObject::Create("host")->AddComponent<Host>();
    }
    Host* host;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    host->StartRoutine(Co_Waits("w", 0.5));
    EXPECT_EQ(gSteps, (std::vector<std::string>{"w:begin"}));
}

TEST_F(RoutineTest, SecondsWaitScaledGameTime) {
    // Starting at a game time other than zero shows that the wait counts from the moment of the
    // call: 0.25 + 0.5 makes it due at 0.75, which is frame 3. A wait measured from zero would
    // already end in frame 2.
    Frames(1);  // game time 0.25
    host->StartRoutine(Co_Waits("w", 0.5));
    Frames(1);  // 0.5
    EXPECT_EQ(gSteps.size(), 1u);
    Frames(1);  // 0.75: due
    EXPECT_EQ(gSteps.back(), "w:after 3");
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsOneFrame) {
    host->StartRoutine(Co_Waits("z", 0));
    EXPECT_EQ(gSteps.size(), 1u);
    Frames(1);
    EXPECT_EQ(gSteps.back(), "z:after 1");
}

// Four frames of 0.25 s make up the one real second, so the routine must still be waiting after
// three frames and resume in the fourth.
TEST_F(RoutineTest, RealSecondsFollowTheClockSource) {
    struct Local {
        static Routine Co_Real() {
            co_await WaitRealSeconds(1.0);
            gSteps.push_back("real " + std::to_string(Time::FrameCount()));
        }
    };
    host->StartRoutine(Local::Co_Real());
    Frames(3);
    EXPECT_TRUE(gSteps.empty());
    Frames(1);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"real 4"}));
}

TEST_F(RoutineTest, PredicateWaitsUntilTrueAndSkipsWhenAlreadyTrue) {
    // The flag comes in as a pointer parameter, which is copied into the coroutine frame. Captures
    // of a lambda coroutine would instead live in the lambda object, which can be gone by the time
    // the routine resumes.
    struct Local {
        static Routine Co_Until(bool* inFlag) {
            co_await WaitUntil([inFlag] { return *inFlag; });
            gSteps.push_back("until " + std::to_string(Time::FrameCount()));
        }
    };
    bool flag = false;
    host->StartRoutine(Local::Co_Until(&flag));
    Frames(2);
    EXPECT_TRUE(gSteps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"until 3"}));
    // The flag is still true, so this second routine runs through inside StartRoutine and records
    // frame 3 again without a frame passing.
    host->StartRoutine(Local::Co_Until(&flag));
    EXPECT_EQ(gSteps.back(), "until 3") << "a true predicate does not wait";
    EXPECT_EQ(gSteps.size(), 2u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    host->StartRoutine(Co_Parent());
    EXPECT_EQ(gSteps, (std::vector<std::string>{"parent:begin", "child:begin"}));
    Frames(1);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"parent:begin", "child:begin", "child:end", "parent:end 1"}));
    EXPECT_EQ(TheEngine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, ErrorsEndTheRoutineWithALogLineAndPassToAwaiters) {
    // The name given here is the one the log line must show.
    host->StartRoutine(Co_Throws(), "digger");
    Frames(1);
    EXPECT_TRUE(Logs.Contains(ELogLevel::Error, "[Routine] digger ended with an error: dig failed"));
    EXPECT_EQ(TheEngine->Routines().Count(), 0u);
    bool caught = false;
    // No frame is needed: the child throws before any wait, so the catch in the awaiting routine
    // has already run when StartRoutine returns.
    host->StartRoutine(Co_CatchesChild(&caught));
    EXPECT_TRUE(caught);
}

// Runs one endless routine against six ways of stopping it: by handle, by name, all at once, and
// by disabling, deactivating or destroying what it runs on.
TEST_F(RoutineTest, StoppedRoutinesNeverRunAgain) {
    struct Case {
        const char* Name;
        std::function<void(Host*, RoutineHandle&)> Stop;
    };
    const Case cases[] = {
        {"handle", [](Host*, RoutineHandle& h) { h.Stop(); }},
        {"name", [](Host* c, RoutineHandle&) { c->StopRoutine(std::string_view("ticker")); }},
        {"all", [](Host* c, RoutineHandle&) { c->StopAllRoutines(); }},
        {"disable", [](Host* c, RoutineHandle&) { c->SetEnabled(false); }},
        {"deactivate", [](Host* c, RoutineHandle&) { c->Owner()->SetActive(false); }},
        {"destroy", [](Host* c, RoutineHandle&) { SceneObject::Destroy(c->Owner()); }},
    };
    for (const auto& c : cases) {
        // Each case gets its own object, because several of them leave it unusable for the next.
        auto* owner = SceneObject::Create(c.Name)->AddComponent<Host>();
        // The routine writes through a pointer to this loop variable, so it has to be gone before
        // the iteration ends.
        int ticks = 0;
        RoutineHandle handle = owner->StartRoutine(Co_Forever(&ticks), "ticker");
        Frames(2);
        EXPECT_EQ(ticks, 3) << c.Name;
        EXPECT_TRUE(handle.IsRunning()) << c.Name;
        c.Stop(owner, handle);
        // The count must not rise even by one, so each kind of stop has to take effect before the
        // next frame resumes routines.
        Frames(3);
        EXPECT_EQ(ticks, 3) << c.Name << ": a stopped routine ran again";
        EXPECT_EQ(TheEngine->Routines().Count(), 0u) << c.Name;
    }
}

// Stopping by name ends that name only: the owner's other routines and other owners' routines
// of the same name run on.
TEST_F(RoutineTest, StoppingByNameLeavesEveryOtherRoutine) {
    auto* other = SceneObject::Create("other")->AddComponent<Host>();
    int dig = 0, walk = 0, unnamed = 0, otherDig = 0;
    host->StartRoutine(Co_Forever(&dig), "dig");
    host->StartRoutine(Co_Forever(&walk), "walk");
    host->StartRoutine(Co_Forever(&unnamed));
    other->StartRoutine(Co_Forever(&otherDig), "dig");
    // One count at the start and one here make 2 for the stopped routine; the other three reach 4
    // over the two frames that follow. An unknown name further down must change nothing.
    Frames(1);
    host->StopRoutine(std::string_view("dig"));
    Frames(2);
    EXPECT_EQ(dig, 2);
    EXPECT_EQ(walk, 4);
    EXPECT_EQ(unnamed, 4);
    EXPECT_EQ(otherDig, 4);
    EXPECT_EQ(TheEngine->Routines().Count(), 3u);
    host->StopRoutine(std::string_view("nothing by this name"));
    EXPECT_EQ(TheEngine->Routines().Count(), 3u);
}

// One routine per purpose: a new one replaces the old, and the handle takes its routine with it.
TEST_F(RoutineTest, AScopedRoutineStopsWhatItHeldWhenReplacedOrDropped) {
    int first = 0, second = 0, kept = 0;
    {
        ScopedRoutine trip = host->StartRoutine(Co_Forever(&first));
        Frames(1);
        // Both routines are briefly alive here: the new one is started first and makes its first
        // count, then the assignment stops the old one. The first counter therefore stays at 2,
        // from its start and one frame.
        trip = host->StartRoutine(Co_Forever(&second));
        EXPECT_TRUE(trip.IsRunning());
        Frames(2);
        EXPECT_EQ(first, 2) << "the replaced routine ran on";
        EXPECT_EQ(second, 3);

        // Moving hands the routine on without stopping it; moving onto a handle stops what it held.
        ScopedRoutine moved = std::move(trip);
        // Reading the moved-from handle is intended: it must be empty, or its destructor would
        // stop the routine that now belongs to the other handle.
        EXPECT_FALSE(trip.IsRunning());
        EXPECT_TRUE(moved.IsRunning());
        ScopedRoutine other = host->StartRoutine(Co_Forever(&kept));
        other = std::move(moved);
        Frames(1);
        EXPECT_EQ(kept, 1) << "the routine assigned over ran on";
        EXPECT_EQ(second, 4);
        EXPECT_EQ(TheEngine->Routines().Count(), 1u);
    }
    EXPECT_EQ(TheEngine->Routines().Count(), 0u) << "a dropped handle stops its routine";
    // A plain handle dropped leaves the routine to its owner.
    host->StartRoutine(Co_Forever(&kept));
    EXPECT_EQ(TheEngine->Routines().Count(), 1u);
}

// Serials start again in every engine: a handle kept past its engine must not stop a routine of the next.
TEST_F(RoutineTest, AHandleOfAnOldEngineLeavesTheNewEnginesRoutines) {
    // Held by pointer so that the test decides when the destructor runs, which must be after the
    // next engine exists.
    auto stale = std::make_unique<ScopedRoutine>(host->StartRoutine(Co_Waits("old", 100)));
    TheEngine.reset();
    TheEngine = std::make_unique<Engine>(std::make_unique<SimulatedClock>(0.25));
    auto* fresh = SceneObject::Create("fresh")->AddComponent<Host>();
    int ticks = 0;
    RoutineHandle running = fresh->StartRoutine(Co_Forever(&ticks));
    // Equal serials are the whole point: with different ones the stale handle could not be
    // mistaken for the new routine, and the test would pass without proving anything.
    ASSERT_EQ(running.Serial(), 1u) << "the case needs the same serial in both engines";
    EXPECT_FALSE(stale->IsRunning());
    // Destroying the scoped handle asks for a stop. The new routine must still count once more,
    // from 1 to 2.
    stale.reset();
    Frames(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(running.IsRunning());
}

TEST_F(RoutineTest, RoutineMayStopItselfThroughItsOwner) {
    struct Local {
        static Routine Co_SelfStop(Host* inHost) {
            gSteps.push_back("before");
            co_await NextFrame{};
            // A coroutine can't be cut off in the middle of its body, so the stop shows only at
            // its next wait, from which it is not resumed.
            inHost->StopAllRoutines();
            gSteps.push_back("tail still runs to the next wait");
            co_await NextFrame{};
            gSteps.push_back("never");
        }
    };
    host->StartRoutine(Local::Co_SelfStop(host));
    Frames(3);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"before", "tail still runs to the next wait"}));
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
    host->Owner()->SetActive(false);
    // The argument is evaluated before StartRoutine can refuse, so the empty step list also proves
    // that merely calling a routine function runs none of its body.
    RoutineHandle h = host->StartRoutine(Co_Waits("x", 1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(gSteps.empty());
    EXPECT_TRUE(
        Logs.Contains(ELogLevel::Warning, "[Routine] cannot start a routine on an inactive component"));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    struct Late : Component {
        void LateUpdate() override { gSteps.push_back("late"); }
    };
    struct Local {
        static Routine Co_End() {
            co_await EndOfFrame{};
            gSteps.push_back("end " + std::to_string(Time::FrameCount()));
            // This wait is made during the end of frame 1 and must last until the end of frame 2.
            // Were it served in the same pass, both lines would carry frame 1.
            co_await EndOfFrame{};
            gSteps.push_back("end " + std::to_string(Time::FrameCount()));
        }
    };
    host->Owner()->AddComponent<Late>();
    host->StartRoutine(Local::Co_End());
    Frames(2);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"late", "end 1", "late", "end 2"}));
}

}  // namespace
}  // namespace dv
