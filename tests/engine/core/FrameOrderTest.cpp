// The order of hooks inside a frame is a contract every module relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

std::vector<std::string> gCalls;

class Recorder : public Component {
public:
    std::string Tag = "c";

protected:
    void Awake() override { gCalls.push_back(Tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(Tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(Tag + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(Tag + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(Tag + ".Update"); }
    void LateUpdate() override { gCalls.push_back(Tag + ".LateUpdate"); }
    void OnEndOfFrame() override { gCalls.push_back(Tag + ".OnEndOfFrame"); }
    void OnDisable() override { gCalls.push_back(Tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(Tag + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { gCalls.push_back(Tag + ".Focus(" + (f ? "1" : "0") + ")"); }
    void OnApplicationPause(bool p) override { gCalls.push_back(Tag + ".Pause(" + (p ? "1" : "0") + ")"); }
    void OnApplicationQuit() override { gCalls.push_back(Tag + ".Quit"); }
};

class RoutineRecorder : public Component {
protected:
    void Start() override {
        StartRoutine(Co_Frames());
        StartRoutine(Co_EndOfFrame());
    }
    static Routine Co_Frames() {
        gCalls.push_back("routine.started");
        co_await NextFrame{};
        gCalls.push_back("routine.nextFrame");
    }
    static Routine Co_EndOfFrame() {
        co_await EndOfFrame{};
        gCalls.push_back("routine.endOfFrame");
    }
};

class SystemRecorder : public IEngineSystem {
public:
    void OnInput() override { gCalls.push_back("sys.Input"); }
    void OnPhysicsStep(float) override { gCalls.push_back("sys.Physics"); }
    void OnAnimate() override { gCalls.push_back("sys.Animate"); }
    void OnDraw() override { gCalls.push_back("sys.Draw"); }
};

class FrameOrderTest : public test::EngineTest {
protected:
    // A frame of exactly one physics step makes the order easy to read.
    FrameOrderTest() : EngineTest(0.02) { gCalls.clear(); }
    // The engine goes first: it still talks to its systems while tearing down.
    ~FrameOrderTest() override { TheEngine.reset(); }
    SystemRecorder System;
};

TEST_F(FrameOrderTest, AwakeAndEnableRunAtOnceStartBeforeFirstStep) {
    auto* obj = SceneObject::Create("a");
    obj->AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(FrameOrderTest, OneFrameRunsTheStagesInOrder) {
    TheEngine->SetSystem(ESystem::Platform, &System);
    SceneObject::Create("a")->AddComponent<Recorder>();
    SceneObject::Create("b")->AddComponent<RoutineRecorder>();
    gCalls.clear();
    Frames(1);
    const std::vector<std::string> first = {
        "sys.Input",       "c.Start",        "routine.started", "c.FixedUpdate", "sys.Physics",
        "c.Update",        "sys.Animate",    "c.LateUpdate",    "routine.endOfFrame", "c.OnEndOfFrame",
        "sys.Draw"};
    EXPECT_EQ(gCalls, first);
    gCalls.clear();
    Frames(1);
    const std::vector<std::string> second = {"sys.Input", "c.FixedUpdate", "sys.Physics", "c.Update",
                                             "routine.nextFrame", "sys.Animate", "c.LateUpdate",
                                             "c.OnEndOfFrame", "sys.Draw"};
    EXPECT_EQ(gCalls, second);
}

TEST_F(FrameOrderTest, DestroyIsDeferredChildrenFirstThenHooks) {
    auto* parent = SceneObject::Create("parent");
    parent->AddComponent<Recorder>()->Tag = "p";
    auto* child = SceneObject::Create("child", parent);
    child->AddComponent<Recorder>()->Tag = "k";
    Frames(1);
    Handle<SceneObject> parentHandle(parent), childHandle(child);
    gCalls.clear();
    SceneObject::Destroy(parent);
    EXPECT_TRUE(parentHandle) << "destroy waits for the end of the frame";
    EXPECT_TRUE(gCalls.empty());
    Frames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    // The frame's updates skip objects being destroyed; the hooks come at the end, child first.
    const std::vector<std::string> expected = {"k.OnDisable", "k.OnDestroy", "p.OnDisable", "p.OnDestroy"};
    EXPECT_EQ(gCalls, expected);
}
// Destroy hooks that destroy more: the chain ends within the frame, before drawing.
TEST_F(FrameOrderTest, ObjectsDestroyedByDestroyHooksGoInTheSameFrame) {
    struct Chain : Recorder {
        void OnDestroy() override {
            Recorder::OnDestroy();
            SceneObject::Destroy(Next.Get());
        }
        Handle<SceneObject> Next;
    };
    TheEngine->SetSystem(ESystem::Platform, &System);
    auto* first = SceneObject::Create("first");
    auto* second = SceneObject::Create("second");
    auto* third = SceneObject::Create("third");
    auto* a = first->AddComponent<Chain>();
    a->Tag = "1";
    a->Next = second;
    auto* b = second->AddComponent<Chain>();
    b->Tag = "2";
    b->Next = third;
    third->AddComponent<Recorder>()->Tag = "3";
    Frames(1);
    Handle<SceneObject> h2(second), h3(third);
    gCalls.clear();
    SceneObject::Destroy(first);
    Frames(1);
    EXPECT_FALSE(h2);
    EXPECT_FALSE(h3);
    std::erase_if(gCalls, [](const std::string& c) {
        return c.find("Destroy") == std::string::npos && c != "sys.Draw";
    });
    EXPECT_EQ(gCalls, (std::vector<std::string>{"1.OnDestroy", "2.OnDestroy", "3.OnDestroy", "sys.Draw"}));
}

// Starts and hooks reach components in creation order however they were enabled, added,
// destroyed or renumbered; components without a hook stay out of its pass without harm.
TEST_F(FrameOrderTest, StartsAndHooksKeepCreationOrderThroughChurn) {
    struct Quiet : Component {};
    struct Spawner : Recorder {
        void Update() override {
            Recorder::Update();
            if (!Spawned) Spawned = SceneObject::Create("spawned")->AddComponent<Recorder>();
            Spawned->Tag = "s";
        }
        Recorder* Spawned = nullptr;
    };
    // Enough destroyed components that the engine renumbers the ones left.
    std::vector<SceneObject*> doomed;
    for (int i = 0; i < 100; ++i) {
        doomed.push_back(SceneObject::Create("doomed"));
        doomed.back()->AddComponent<Quiet>();
    }
    auto* a = SceneObject::Create("a")->AddComponent<Recorder>();
    a->Tag = "a";
    a->SetEnabled(false);
    auto* b = SceneObject::Create("b")->AddComponent<Spawner>();
    b->Tag = "b";
    auto* gone = SceneObject::Create("gone")->AddComponent<Recorder>();
    gone->Tag = "x";
    auto* c = SceneObject::Create("c")->AddComponent<Recorder>();
    c->Tag = "c";
    c->Owner()->SetActive(false);
    SceneObject::Destroy(gone->Owner());  // goes before its Start
    Frames(1);
    c->Owner()->SetActive(true);
    a->SetEnabled(true);  // enabled after c, created before it
    for (auto* o : doomed) SceneObject::Destroy(o);
    gCalls.clear();
    Frames(2);
    std::erase_if(gCalls, [](const std::string& s) {
        return s.find("Start") == std::string::npos && s.find(".Update") == std::string::npos;
    });
    const std::vector<std::string> expected = {"a.Start",  "c.Start",  "s.Start",  "a.Update",
                                               "b.Update", "c.Update", "s.Update", "a.Update",
                                               "b.Update", "c.Update", "s.Update"};
    EXPECT_EQ(gCalls, expected);
}

TEST_F(FrameOrderTest, LongFrameCatchesUpFixedStepsButIsCapped) {
    SceneObject::Create("a")->AddComponent<Recorder>();
    Clock->SetStep(0.1);
    gCalls.clear();
    Frames(1);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "c.FixedUpdate"), 5);
    Clock->SetStep(10.0);  // a stall: counted as a third of a second at most
    gCalls.clear();
    Frames(1);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "c.FixedUpdate"), 16);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MAXIMUM_DELTA_TIME);
}

TEST_F(FrameOrderTest, ApplicationEventsReachEveryLiveComponent) {
    auto* a = SceneObject::Create("a");
    a->AddComponent<Recorder>()->Tag = "a";
    auto* b = SceneObject::Create("b");
    b->AddComponent<Recorder>()->Tag = "b";
    b->SetActive(false);
    gCalls.clear();
    Application::SetFocus(false);
    Application::SetPause(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Focus(0)", "b.Focus(0)", "a.Pause(1)", "b.Pause(1)"}));
    Application::SetFocus(true);
    Application::SetPause(false);
    gCalls.clear();
    Application::Quit();
    EXPECT_TRUE(gCalls.empty()) << "quit is delivered at the end of the frame";
    Frames(1);
    EXPECT_EQ(gCalls.back(), "b.Quit");
    EXPECT_EQ(gCalls[gCalls.size() - 2], "a.Quit");
    EXPECT_TRUE(TheEngine->HasQuit());
    gCalls.clear();
    Frames(3);
    EXPECT_TRUE(gCalls.empty()) << "no frame runs after quit";
}

TEST_F(FrameOrderTest, DisabledComponentSkipsUpdatesAndStartWaits) {
    auto* obj = SceneObject::Create("a");
    auto* rec = obj->AddComponent<Recorder>();
    rec->SetEnabled(false);
    gCalls.clear();
    Frames(2);
    EXPECT_TRUE(gCalls.empty());
    rec->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(gCalls.front(), "c.OnEnable");
    EXPECT_EQ(gCalls[1], "c.Start");
}

TEST_F(FrameOrderTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    SceneObject::Create("bad")->AddComponent<Thrower>();
    SceneObject::Create("good")->AddComponent<Recorder>();
    gCalls.clear();
    Frames(1);
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "c.Update"), gCalls.end());
    EXPECT_TRUE(Logs.Contains(ELogLevel::Error, "[Engine] Error in Update of bad: boom"));
}

TEST_F(FrameOrderTest, ClockCountsFramesAndSumsTime) {
    TheEngine->RunFor(1.0);
    EXPECT_EQ(Time::FrameCount(), 50);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace dv
