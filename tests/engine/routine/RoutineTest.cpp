#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

std::vector<std::string> gSteps;

struct Host : Component {};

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

Routine Co_Parent() {
    gSteps.push_back("parent:begin");
    co_await Co_Child();
    gSteps.push_back("parent:end " + std::to_string(Time::FrameCount()));
}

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

Routine Co_ChildThrows() { throw std::runtime_error("nested failure"); co_return; }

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
        host = SceneObject::Create("host")->AddComponent<Host>();
    }
    Host* host;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    host->StartRoutine(Co_Waits("w", 0.5));
    EXPECT_EQ(gSteps, (std::vector<std::string>{"w:begin"}));
}

TEST_F(RoutineTest, SecondsWaitScaledGameTime) {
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
    host->StartRoutine(Co_Throws(), "digger");
    Frames(1);
    EXPECT_TRUE(Logs.Contains(ELogLevel::Error, "[Routine] digger ended with an error: dig failed"));
    EXPECT_EQ(TheEngine->Routines().Count(), 0u);
    bool caught = false;
    host->StartRoutine(Co_CatchesChild(&caught));
    EXPECT_TRUE(caught);
}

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
        auto* owner = SceneObject::Create(c.Name)->AddComponent<Host>();
        int ticks = 0;
        RoutineHandle handle = owner->StartRoutine(Co_Forever(&ticks), "ticker");
        Frames(2);
        EXPECT_EQ(ticks, 3) << c.Name;
        EXPECT_TRUE(handle.IsRunning()) << c.Name;
        c.Stop(owner, handle);
        Frames(3);
        EXPECT_EQ(ticks, 3) << c.Name << ": a stopped routine ran again";
        EXPECT_EQ(TheEngine->Routines().Count(), 0u) << c.Name;
    }
}

TEST_F(RoutineTest, RoutineMayStopItselfThroughItsOwner) {
    struct Local {
        static Routine Co_SelfStop(Host* inHost) {
            gSteps.push_back("before");
            co_await NextFrame{};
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
    RoutineHandle h = host->StartRoutine(Co_Waits("x", 1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(gSteps.empty());
    EXPECT_TRUE(Logs.Contains(ELogLevel::Warning, "[Routine] cannot start a routine on an inactive component"));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    struct Late : Component {
        void LateUpdate() override { gSteps.push_back("late"); }
    };
    struct Local {
        static Routine Co_End() {
            co_await EndOfFrame{};
            gSteps.push_back("end " + std::to_string(Time::FrameCount()));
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
