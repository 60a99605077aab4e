// Cost of one whole frame in the steady state: scenes of idle objects, a few busy
// ones among them, and a canvas of text labels. "allocs/frame" counts heap
// allocations per frame (operator new, in this program only).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/CountingNew.h"
#include "bench/GameProcess.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace {

// Holds data and does nothing per frame, like most parts of a mine object.
class Idle : public dv::Component {
public:
    int Level = 1;
};

// Has a Start but no per-frame work, like a facility's view once it is built.
class Settled : public dv::Component {
protected:
    void Start() override { Ready = true; }

public:
    bool Ready = false;
};

// Moves every frame, like a walking miner.
class Walker : public dv::Component {
protected:
    void Update() override {
        dv::Vector3 p = Owner()->LocalPosition();
        p.X += dv::Time::DeltaTime() * Speed;
        if (p.X > 500) p.X = 0;
        Owner()->SetLocalPosition(p);
    }

public:
    float Speed = 60;
};

// An engine with the systems of a headless game frame, drawing into the null backend.
struct FrameScene {
    std::unique_ptr<dv::Engine> TheEngine =
        std::make_unique<dv::Engine>(std::make_unique<dv::SimulatedClock>());
    dv::NullRenderer Null;
    dv::InputSystem& Input = TheEngine->SystemAs<dv::InputSystem>(dv::ESystem::Input);

    FrameScene() {
        dv::Screen::SetSize(540, 960);
        TheEngine->SystemAs<dv::RenderSystem>(dv::ESystem::Draw).SetRenderer(&Null);
    }
    ~FrameScene() { TheEngine.reset(); }
    void AddIdle(int inCount) {
        for (int i = 0; i < inCount; ++i) {
            auto* o = dv::SceneObject::Create("Idle " + std::to_string(i));
            o->AddComponent<Idle>();
            o->AddComponent<Settled>();
        }
    }
    void AddBusy(int inCount) {
        for (int i = 0; i < inCount; ++i) dv::SceneObject::Create("Walker")->AddComponent<Walker>();
    }
    void AddLabelCanvas(int inLabels, bool inWrapped = false) {
        dv::SceneObject::Create("EventSystem")->AddComponent<dv::EventSystem>();
        auto* root = dv::SceneObject::Create("Canvas");
        root->AddComponent<dv::RectTransform>();
        root->AddComponent<dv::Canvas>();
        for (int i = 0; i < inLabels; ++i) {
            auto* o = dv::SceneObject::Create("Label", root);
            o->AddComponent<dv::RectTransform>()->Place(
                {0, 0}, {static_cast<float>(i % 4) * 130.f, static_cast<float>(i / 4) * 19.f}, {125, 18},
                {0, 0});
            auto* text = o->AddComponent<dv::Text>();
            text->Content = "Shaft " + std::to_string(i) + ": 1.25aa gold/s";
            text->FontSize = 14;
            if (inWrapped) {
                // Sentences of popups: wrapped within the box and shrunk until they fit.
                text->Content = i % 2 ? "광산이 쉬는 동안 광부들이 금을 모았습니다"
                                      : "While you were away your miners dug gold";
                text->Wrap = true;
                text->BestFit = true;
                text->MinFontSize = 8;
            }
        }
    }
};

void RunFrames(benchmark::State& inState, FrameScene& inScene) {
    inScene.TheEngine->RunFrames(120);  // Starts done, caches warm
    const long before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : inState) inScene.TheEngine->Frame();
    const long allocations = gAllocations.load(std::memory_order_relaxed) - before;
    inState.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(inState.iterations());
    inState.SetLabel("per frame");
}

// Objects whose components have nothing to do each frame.
void BM_IdleObjectsFrame(benchmark::State& inState) {
    FrameScene scene;
    scene.AddIdle(static_cast<int>(inState.range(0)));
    RunFrames(inState, scene);
}
BENCHMARK(BM_IdleObjectsFrame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 100 objects that move every frame among 1,000 idle ones.
void BM_BusyObjectsFrame(benchmark::State& inState) {
    FrameScene scene;
    scene.AddIdle(1000);
    scene.AddBusy(static_cast<int>(inState.range(0)));
    RunFrames(inState, scene);
}
BENCHMARK(BM_BusyObjectsFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

// A canvas of text labels, laid out, hit-tested by the pointer and drawn every frame.
void BM_LabelCanvasFrame(benchmark::State& inState) {
    FrameScene scene;
    scene.AddLabelCanvas(static_cast<int>(inState.range(0)));
    scene.Input.PushMouseMove({200, 300});
    RunFrames(inState, scene);
}
BENCHMARK(BM_LabelCanvasFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same canvas of labels holding sentences that wrap and shrink to their boxes.
void BM_WrappedLabelCanvasFrame(benchmark::State& inState) {
    FrameScene scene;
    scene.AddLabelCanvas(static_cast<int>(inState.range(0)), true);
    scene.Input.PushMouseMove({200, 300});
    RunFrames(inState, scene);
}
BENCHMARK(BM_WrappedLabelCanvasFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

DEEPVEIN_BENCHMARK_MAIN();
