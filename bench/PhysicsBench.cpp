// Cost of one physics step with 500 ore pieces falling into and settling on a
// shaft floor, the heaviest scene the mine makes.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/GameProcess.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"

namespace {

struct OreScene {
    std::unique_ptr<dv::Engine> TheEngine =
        std::make_unique<dv::Engine>(std::make_unique<dv::SimulatedClock>(0.02));

    // inWidth: the floor between the walls; the game's shafts are about 500 units wide.
    OreScene(int inCount, float inWidth, bool inContinuous = true) {
        dv::Physics2D::SetContinuousCollision(inContinuous);
        auto* floor = dv::SceneObject::Create("floor");
        floor->AddComponent<dv::BoxCollider2D>()->Size = {inWidth, 10};
        const float half = inWidth / 2;
        const int perRow = static_cast<int>((inWidth - 20) / 6);
        for (float x : {-half, half}) {
            auto* wall = dv::SceneObject::Create("wall");
            wall->SetPosition({x, 100});
            wall->AddComponent<dv::BoxCollider2D>()->Size = {10, 200};
        }
        for (int i = 0; i < inCount; ++i) {
            auto* ore = dv::SceneObject::Create("ore");
            ore->SetPosition({-half + 10.f + static_cast<float>(i % perRow) * 6.f,
                              20.f + static_cast<float>(i / perRow) * 7.f});
            if (i % 2)
                ore->AddComponent<dv::CircleCollider2D>()->Radius = 2.5f;
            else
                ore->AddComponent<dv::BoxCollider2D>()->Size = {4, 4};
            auto* body = ore->AddComponent<dv::Rigidbody2D>();
            body->Mass = 0.2f;
        }
        dv::Physics2D::Step(0.02f);  // bodies made
    }
};

// Steady state: the pile falls and settles while the steps are timed.
void BM_SettlingOreStep(benchmark::State& inState) {
    const int count = static_cast<int>(inState.range(0));
    const auto width = static_cast<float>(inState.range(1));
    const bool continuous = inState.range(2) != 0;
    std::unique_ptr<OreScene> scene;
    int steps = 0;
    for (auto _ : inState) {
        if (!scene || steps == 250) {  // every 5 s of simulation, a fresh drop
            inState.PauseTiming();
            scene.reset();
            scene = std::make_unique<OreScene>(count, width, continuous);
            steps = 0;
            inState.ResumeTiming();
        }
        dv::Physics2D::Step(0.02f);
        ++steps;
    }
    inState.SetLabel("per physics step");
}
// 500 pieces on a shaft floor, and the same crowded into a narrow, deep pile; the last
// argument turns continuous collision on (the default) or off.
BENCHMARK(BM_SettlingOreStep)
    ->Args({500, 500, 1})
    ->Args({500, 200, 1})
    ->Args({500, 500, 0})
    ->Args({500, 200, 0})
    ->Unit(benchmark::kMillisecond);

// The settled pile at rest: what the mine pays every step afterwards.
void BM_RestingOreStep(benchmark::State& inState) {
    OreScene scene(static_cast<int>(inState.range(0)), static_cast<float>(inState.range(1)),
                   inState.range(2) != 0);
    for (int i = 0; i < 400; ++i) dv::Physics2D::Step(0.02f);
    for (auto _ : inState) dv::Physics2D::Step(0.02f);
}
BENCHMARK(BM_RestingOreStep)
    ->Args({500, 500, 1})
    ->Args({500, 200, 1})
    ->Args({500, 500, 0})
    ->Args({500, 200, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

DEEPVEIN_BENCHMARK_MAIN();
