// The order of hooks inside a frame is a contract every module relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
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
    void OnApplicationLowMemory() override { gCalls.push_back(Tag + ".LowMemory"); }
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
        "sys.Input",   "c.Start",      "routine.started",    "c.FixedUpdate",  "sys.Physics", "c.Update",
        "sys.Animate", "c.LateUpdate", "routine.endOfFrame", "c.OnEndOfFrame", "sys.Draw"};
    EXPECT_EQ(gCalls, first);
    gCalls.clear();
    Frames(1);
    const std::vector<std::string> second = {"sys.Input",    "c.FixedUpdate",     "sys.Physics",
                                             "c.Update",     "routine.nextFrame", "sys.Animate",
                                             "c.LateUpdate", "c.OnEndOfFrame",    "sys.Draw"};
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

// The tags whose hook ran, in call order ("Update" leaves out "LateUpdate" and "FixedUpdate").
std::vector<std::string> TagsOf(const std::string& inHook) {
    std::vector<std::string> tags;
    const std::string suffix = "." + inHook;
    for (const auto& c : gCalls)
        if (c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
            tags.push_back(c.substr(0, c.size() - suffix.size()));
    return tags;
}

// Every per-frame pass holds exactly the enabled components, once each, in creation order,
// whatever order they were switched off and on in and however often between two frames.
TEST_F(FrameOrderTest, PassesHoldTheEnabledComponentsInCreationOrder) {
    struct Switch {
        char Tag;  // 0: a frame runs here
        bool On;
        bool ByObject;  // SetActive on the owner instead of SetEnabled
    };
    struct Case {
        const char* Name;
        std::vector<Switch> Switches;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {"one off", {{'b', false, false}}, {"a", "c", "d"}},
        {"two off, back in reverse",
         {{'b', false, false}, {'d', false, false}, {'d', true, false}, {'b', true, false}},
         {"a", "b", "c", "d"}},
        {"all off, back shuffled",
         {{'a', false, false},
          {'b', false, false},
          {'c', false, false},
          {'d', false, false},
          {'c', true, false},
          {'a', true, false},
          {'d', true, false},
          {'b', true, false}},
         {"a", "b", "c", "d"}},
        {"all off, a frame, back shuffled",
         {{'a', false, false},
          {'b', false, false},
          {'c', false, false},
          {'d', false, false},
          {0, false, false},
          {'c', true, false},
          {'a', true, false},
          {'d', true, false},
          {'b', true, false}},
         {"a", "b", "c", "d"}},
        {"on and off again before the frame",
         {{'a', false, false}, {'a', true, false}, {'a', false, false}},
         {"b", "c", "d"}},
        {"off and on again before the frame",
         {{'c', false, false}, {'c', true, false}, {'c', false, false}, {'c', true, false}},
         {"a", "b", "c", "d"}},
        {"objects switched", {{'d', false, true}, {'a', false, true}, {'d', true, true}}, {"b", "c", "d"}},
        {"object and component",
         {{'b', false, true}, {'b', false, false}, {'b', true, true}},
         {"a", "c", "d"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.Name);
        std::map<char, Recorder*> recorders;
        for (char t : {'a', 'b', 'c', 'd'}) {
            recorders[t] = SceneObject::Create(std::string(1, t))->AddComponent<Recorder>();
            recorders[t]->Tag = std::string(1, t);
        }
        Frames(1);
        // A frame between each switch as well: the lists are then cut and joined across passes.
        for (bool frameBetween : {false, true}) {
            SCOPED_TRACE(frameBetween ? "a frame after each switch" : "all switches in one go");
            for (const auto& sw : tc.Switches) {
                if (sw.Tag == 0)
                    Frames(1);
                else if (sw.ByObject)
                    recorders[sw.Tag]->Owner()->SetActive(sw.On);
                else
                    recorders[sw.Tag]->SetEnabled(sw.On);
                if (frameBetween) Frames(1);
            }
            gCalls.clear();
            Frames(1);
            EXPECT_EQ(TagsOf("FixedUpdate"), tc.Expected);
            EXPECT_EQ(TagsOf("Update"), tc.Expected);
            EXPECT_EQ(TagsOf("LateUpdate"), tc.Expected);
            EXPECT_EQ(TagsOf("OnEndOfFrame"), tc.Expected);
            // Back to all on for the second round.
            for (auto& [tag, r] : recorders) {
                r->Owner()->SetActive(true);
                r->SetEnabled(true);
            }
            Frames(1);
        }
        for (auto& [tag, r] : recorders) SceneObject::Destroy(r->Owner());
        Frames(1);
    }
}

// A component switched on by another during a pass: one created after the switcher still has
// its turn in that pass, one created before it waits for the next frame; both are in the later
// passes of the frame, once.
TEST_F(FrameOrderTest, ComponentEnabledDuringAPassJoinsByItsPlace) {
    struct Enabler : Recorder {
        void Update() override {
            Recorder::Update();
            for (auto* t : Targets) t->SetEnabled(true);
            if (Reactivate) Reactivate->SetActive(true);
            Targets.clear();
            Reactivate = nullptr;
        }
        std::vector<Component*> Targets;
        SceneObject* Reactivate = nullptr;
    };
    auto make = [](const char* inTag) {
        auto* r = SceneObject::Create(inTag)->AddComponent<Recorder>();
        r->Tag = inTag;
        return r;
    };
    auto* before = make("before");
    auto* enabler = SceneObject::Create("enabler")->AddComponent<Enabler>();
    enabler->Tag = "enabler";
    auto* after = make("after");
    auto* afterObject = make("afterObject");
    auto* last = make("last");
    Frames(1);
    before->SetEnabled(false);
    after->SetEnabled(false);
    afterObject->Owner()->SetActive(false);
    Frames(1);
    // One switched off in this frame (still in the lists) and back on by the enabler.
    last->SetEnabled(false);
    enabler->Targets = {after, before, last};  // not in creation order
    enabler->Reactivate = afterObject->Owner();
    gCalls.clear();
    Frames(1);
    EXPECT_EQ(TagsOf("Update"), (std::vector<std::string>{"enabler", "after", "afterObject", "last"}));
    EXPECT_EQ(TagsOf("LateUpdate"),
              (std::vector<std::string>{"before", "enabler", "after", "afterObject", "last"}));
    gCalls.clear();
    Frames(1);
    const std::vector<std::string> all = {"before", "enabler", "after", "afterObject", "last"};
    EXPECT_EQ(TagsOf("FixedUpdate"), all);
    EXPECT_EQ(TagsOf("Update"), all);
}

// The renumbering after many destroys: the survivors keep every hook and their order, one
// switched off across it stays out, and ones switched on just before it (one by a destroy
// hook, in the very step that renumbers) run once, in place.
TEST_F(FrameOrderTest, HooksSurviveTheRenumberingOfComponents) {
    struct Reviver : Component {
        void OnDestroy() override { Target->SetEnabled(true); }
        Component* Target = nullptr;
    };
    std::vector<Recorder*> kept;
    auto keep = [&] {
        kept.push_back(SceneObject::Create("kept")->AddComponent<Recorder>());
        kept.back()->Tag = std::string(1, static_cast<char>('a' + kept.size() - 1));
    };
    keep();
    keep();  // b: keeps its number, so a stale one would still name it
    std::vector<SceneObject*> doomed;
    for (int i = 0; i < 100; ++i) {
        auto* o = SceneObject::Create("doomed");
        o->AddComponent<Recorder>()->Tag = "x";
        doomed.push_back(o);
        if (i % 33 == 10) keep();  // c, d, e move down
    }
    ASSERT_EQ(kept.size(), 5u);
    doomed.front()->AddComponent<Reviver>()->Target = kept[1];
    Frames(1);
    kept[1]->SetEnabled(false);
    kept[3]->SetEnabled(false);
    Frames(1);
    // In the same frame as the destroys: c off (still listed), d on (waiting to join), e off and on.
    kept[2]->SetEnabled(false);
    kept[3]->SetEnabled(true);
    kept[4]->SetEnabled(false);
    kept[4]->SetEnabled(true);
    const std::size_t before = TheEngine->ComponentCount();
    for (auto* o : doomed) SceneObject::Destroy(o);
    Frames(1);
    ASSERT_EQ(TheEngine->ComponentCount(), before - 101);
    gCalls.clear();
    Frames(1);
    const std::vector<std::string> expected = {"a", "b", "d", "e"};
    EXPECT_EQ(TagsOf("FixedUpdate"), expected);
    EXPECT_EQ(TagsOf("Update"), expected);
    EXPECT_EQ(TagsOf("LateUpdate"), expected);
    EXPECT_EQ(TagsOf("OnEndOfFrame"), expected);
    // Switched on after the renumbering, under its new number.
    kept[2]->SetEnabled(true);
    SceneObject::Create("new")->AddComponent<Recorder>()->Tag = "f";
    Frames(1);
    gCalls.clear();
    Frames(1);
    const std::vector<std::string> all = {"a", "b", "c", "d", "e", "f"};
    EXPECT_EQ(TagsOf("Update"), all);
    EXPECT_EQ(TagsOf("LateUpdate"), all);
}

// What each fixed step of a frame saw: its length as the components read it and as the systems get it.
class StepRecorder : public Component, public IEngineSystem {
public:
    std::vector<float> Seen, Stepped;
    void OnPhysicsStep(float inSeconds) override { Stepped.push_back(inSeconds); }

protected:
    void FixedUpdate() override { Seen.push_back(Time::DeltaTime()); }
};

// A frame due several steps takes as few as keep each within the longest step, and they add up to
// the time due; one or none due, and a fixed step longer than the longest (fast-forward), are left be.
TEST_F(FrameOrderTest, LongFramesCatchUpInFewerLongerStepsAndAreCapped) {
    auto* recorder = SceneObject::Create("a")->AddComponent<StepRecorder>();
    TheEngine->SetSystem(ESystem::Platform, recorder);
    const struct {
        const char* Name;
        double Frame;
        float Fixed;
        std::vector<float> Steps;
    } cases[] = {
        {"one due", 0.02, 0.02f, {0.02f}},
        {"two due fit no longer step", 0.04, 0.02f, {0.02f, 0.02f}},
        {"ten frames a second", 0.1, 0.02f, {0.1f / 3, 0.1f / 3, 0.1f / 3}},
        // A third of a second at most, and the 0.0133 s the frame before left over: 17 due.
        {"a stall", 10.0, 0.02f, std::vector<float>(11, 0.34f / 11)},
        {"fast-forward's long step", 1.0 / 3, 1.0f / 3, {1.0f / 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TheEngine->MutableClock().FixedDeltaTime = c.Fixed;
        Clock->SetStep(c.Frame);
        Frames(1);  // the first frame at the new rate
        recorder->Seen.clear();
        recorder->Stepped.clear();
        Frames(1);
        ASSERT_EQ(recorder->Stepped.size(), c.Steps.size());
        ASSERT_EQ(recorder->Seen.size(), c.Steps.size());
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            EXPECT_NEAR(recorder->Stepped[i], c.Steps[i], 1e-6) << i;
            EXPECT_FLOAT_EQ(recorder->Seen[i], recorder->Stepped[i]) << i;
        }
        EXPECT_FLOAT_EQ(Time::DeltaTime(),
                        static_cast<float>(std::min<double>(c.Frame, Time::MAXIMUM_DELTA_TIME)))
            << "outside the steps, the frame's own delta";
    }
    TheEngine->SetSystem(ESystem::Platform, nullptr);
}

// At a low frame rate no physics time is lost or gained: a second of game time is a second of steps.
TEST_F(FrameOrderTest, MergedStepsKeepPaceWithGameTime) {
    auto* recorder = SceneObject::Create("a")->AddComponent<StepRecorder>();
    TheEngine->SetSystem(ESystem::Platform, recorder);
    for (double frame : {1.0 / 60, 1.0 / 30, 1.0 / 20, 1.0 / 15, 1.0 / 10, 1.0 / 7, 1.0 / 3}) {
        SCOPED_TRACE(frame);
        Clock->SetStep(frame);
        recorder->Stepped.clear();
        const double start = Time::GameTime();
        TheEngine->RunFor(6);
        double stepped = 0;
        for (float step : recorder->Stepped) {
            stepped += step;
            EXPECT_LE(step, std::max(Time::MAXIMUM_FIXED_STEP, Time::FixedDeltaTime()) + 1e-6f);
        }
        EXPECT_NEAR(stepped, Time::GameTime() - start, 0.0201);
    }
    TheEngine->SetSystem(ESystem::Platform, nullptr);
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
    gCalls.clear();
    Application::NotifyLowMemory();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.LowMemory", "b.LowMemory"}))
        << "at once, not at a frame's end";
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

// Out of the fixed steps a component still updates; back in, it takes its place by creation
// order again, and a disable and enable meanwhile do not bring it back early.
TEST_F(FrameOrderTest, AComponentCanLeaveTheFixedStepsAndRejoinInItsPlace) {
    std::vector<Recorder*> recs;
    for (const char* tag : {"a", "b", "c"}) {
        recs.push_back(SceneObject::Create(tag)->AddComponent<Recorder>());
        recs.back()->Tag = tag;
    }
    Frames(1);
    auto fixedSteps = [this] {
        gCalls.clear();
        Frames(1);
        std::vector<std::string> out;
        for (const auto& call : gCalls)
            if (call.ends_with(".FixedUpdate") || call == "b.Update") out.push_back(call);
        return out;
    };
    recs[1]->SetFixedUpdating(false);
    EXPECT_EQ(fixedSteps(), (std::vector<std::string>{"a.FixedUpdate", "c.FixedUpdate", "b.Update"}));
    recs[1]->SetEnabled(false);
    recs[1]->SetEnabled(true);
    EXPECT_EQ(fixedSteps(), (std::vector<std::string>{"a.FixedUpdate", "c.FixedUpdate", "b.Update"}));
    recs[1]->SetFixedUpdating(true);
    recs[1]->SetFixedUpdating(true);
    EXPECT_EQ(fixedSteps(),
              (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "b.Update"}));
    // Back on while disabled: it waits for its enable.
    recs[1]->SetFixedUpdating(false);
    Frames(1);
    recs[1]->SetEnabled(false);
    recs[1]->SetFixedUpdating(true);
    EXPECT_EQ(fixedSteps(), (std::vector<std::string>{"a.FixedUpdate", "c.FixedUpdate"}));
    recs[1]->SetEnabled(true);
    EXPECT_EQ(fixedSteps(),
              (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "b.Update"}));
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
