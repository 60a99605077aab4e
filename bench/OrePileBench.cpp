// Frame cost of the mine's ore: 30 shafts, each with a full pile of 52 pieces
// and its share of the pool, first settling after a drop and then at rest.
// A frame is everything the engine runs headless: simulation and physics.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/GameProcess.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/mine/ore/Floor.h"
#include "game/mine/ore/OreItem.h"
#include "game/mine/ore/OreStorage.h"
#include "game/mine/ore/OreTemplates.h"
#include "game/mine/random/MineRandom.h"

namespace {

using deepvein::OreStorage;

constexpr int SHAFTS = 30;
constexpr float SHAFT_SPACING = 205;

struct Mine {
    std::unique_ptr<dv::Engine> TheEngine =
        std::make_unique<dv::Engine>(std::make_unique<dv::SimulatedClock>(1.0 / 60));
    std::vector<OreStorage*> Piles;

    // inLoose: the pieces fall and settle as loose ore; otherwise they are frozen in their slots,
    // as a facility's pile is between deliveries.
    explicit Mine(bool inLoose) {
        deepvein::OreTemplates::Register();
        deepvein::MineRandom::Seed(3);
        for (int s = 0; s < SHAFTS; ++s) {
            auto* shaft = dv::SceneObject::Create("Shaft " + std::to_string(s + 1));
            shaft->SetPosition({0, -SHAFT_SPACING * static_cast<float>(s), 0});
            auto* ground = dv::SceneObject::Create("Floor", shaft);
            auto* floor = ground->AddComponent<deepvein::Floor>();
            (void)floor;
            auto* storage = dv::SceneObject::Create("Storage", shaft);
            storage->SetLocalPosition({-150, -44, 0});
            auto* parent = dv::SceneObject::Create("Ore Parent", storage);
            auto* pile = storage->AddComponent<OreStorage>();
            pile->_rtOreParent = parent;
            pile->_oreTemplate = deepvein::OreTemplates::ORE_ITEM;
            pile->Initialize();
            while (!pile->IsFull()) {
                auto* item = pile->CreateResource(pile->CalculateStackLocalPosition(), s + 1);
                pile->EnqueueResource(item);
                if (inLoose)
                    item->NormalPhysics();
                else
                    item->StaticPhysics();
            }
            Piles.push_back(pile);
        }
        TheEngine->Frame();  // bodies made
    }
};

// The pile drops and settles while frames are timed; a fresh mine every 3 s of play.
void BM_ThirtyPilesSettling(benchmark::State& inState) {
    std::unique_ptr<Mine> mine;
    int frames = 0;
    for (auto _ : inState) {
        if (!mine || frames == 180) {
            inState.PauseTiming();
            mine.reset();
            mine = std::make_unique<Mine>(true);
            frames = 0;
            inState.ResumeTiming();
        }
        mine->TheEngine->Frame();
        ++frames;
    }
    inState.SetLabel("per frame, 30 x 52 loose pieces falling");
}
BENCHMARK(BM_ThirtyPilesSettling)->Unit(benchmark::kMicrosecond);

// After the drop: every loose piece has come to rest and sleeps.
void BM_ThirtyPilesResting(benchmark::State& inState) {
    Mine mine(true);
    mine.TheEngine->RunFor(10);
    int awake = 0;
    for (OreStorage* pile : mine.Piles)
        for (const auto& item : pile->Items())
            if (item && !item->_rigidbody->IsSleeping()) ++awake;
    for (auto _ : inState) mine.TheEngine->Frame();
    inState.counters["awake"] = awake;
    inState.SetLabel("per frame, 30 x 52 loose pieces at rest");
}
BENCHMARK(BM_ThirtyPilesResting)->Unit(benchmark::kMicrosecond);

// The facility piles as the game keeps them: frozen in their slots.
void BM_ThirtyPilesFrozen(benchmark::State& inState) {
    Mine mine(false);
    mine.TheEngine->RunFor(1);
    for (auto _ : inState) mine.TheEngine->Frame();
    inState.SetLabel("per frame, 30 x 52 frozen pieces");
}
BENCHMARK(BM_ThirtyPilesFrozen)->Unit(benchmark::kMicrosecond);

// A carried pile swaying in every shaft (the warehouse worker's walk, times thirty).
void BM_ThirtyPilesSwaying(benchmark::State& inState) {
    Mine mine(false);
    for (OreStorage* pile : mine.Piles) pile->StartShakeAnimation();
    mine.TheEngine->RunFor(1);
    for (auto _ : inState) mine.TheEngine->Frame();
    inState.SetLabel("per frame, 30 x 52 frozen pieces swaying");
}
BENCHMARK(BM_ThirtyPilesSwaying)->Unit(benchmark::kMicrosecond);

}  // namespace

DEEPVEIN_BENCHMARK_MAIN();
