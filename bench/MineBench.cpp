// Frame cost of a grown mine: 30 open shafts at high levels, the elevator and the
// warehouse far up their tables, every facility with a foreman whose boost runs,
// every pile full. A frame is everything the engine runs headless: the mine's
// simulation and its physics. The hour is that mine played on, fast-forwarded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "engine/platform/native/NativePlatform.h"
#include "game/data/GameDataManager.h"
#include "game/mine/scene/InGameMain.h"
#include "game/mine/scene/InGameScene.h"
#include "game/shell/GameSetup.h"
#include "game/statics/GSStatics.h"

namespace {

using namespace deepvein;

constexpr int SHAFTS = 30;
constexpr int SHAFT_LEVEL = 150;
constexpr int HAULER_LEVEL = 600;

struct GrownMine {
    std::string Folder = (std::filesystem::temp_directory_path() / "deepvein-minebench").string();
    std::unique_ptr<dv::Engine> TheEngine;

    explicit GrownMine(double inFrameStep) {
        static const bool registered = [] {
            RegisterGame();
            return true;
        }();
        (void)registered;
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        dv::Application::Configure(dv::MakeNativeApplicationInfo(Folder, DEEPVEIN_SHIPPED_DIR));
        dv::InstallNativeStorageServices(Folder);
        TheEngine = std::make_unique<dv::Engine>(std::make_unique<dv::SimulatedClock>(inFrameStep));
        StartGame();
        GameDataManager* facade = GameDataManager::Instance();
        facade->Owner()->DontDestroyOnLoad();
        const int map = GSStatics::MAP_ID;
        auto file = [&](FacilityType inType, int inStep, int inLevel) {
            auto record = std::make_shared<LocalUserFacility>(map, inType, inStep, inLevel,
                                                              BigNumber("1000000000000000000000000000000"));
            facade->FacilityManager()->SaveFacility(record);
            auto foreman = std::make_shared<LocalUserFacilityForeman>(
                map, inType, inStep, EForemanRank::Executive, EForemanBoostType::MiningSpeedBoost, 1);
            foreman->Activate();
            facade->SaveForeman(foreman);
        };
        for (int step = 1; step <= SHAFTS; ++step) file(FacilityType::Shaft, step, SHAFT_LEVEL);
        file(FacilityType::Elevator, 1, HAULER_LEVEL);
        file(FacilityType::Warehouse, 1, HAULER_LEVEL);
        dv::SceneManager::LoadScene(IN_GAME_SCENE);
        for (int i = 0; i < 100000; ++i) {
            TheEngine->Frame();
            auto* main = TheEngine->FindObjectOfType<InGameMain>();
            if (main && main->IsBuilt()) break;
        }
        // The piles fill and the crews get going.
        TheEngine->RunFor(20);
    }
    ~GrownMine() {
        TheEngine.reset();
        std::filesystem::remove_all(Folder);
    }
};

void BM_GrownMineFrame(benchmark::State& ioState) {
    GrownMine mine(1.0 / 60);
    for (auto _ : ioState) mine.TheEngine->Frame();
    ioState.counters["objects"] = static_cast<double>(mine.TheEngine->Roots().size());
}
BENCHMARK(BM_GrownMineFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// One hour of game time at the runner's default 60 frames a second, and at 10.
void BM_GrownMineHour(benchmark::State& ioState) {
    const double fps = static_cast<double>(ioState.range(0));
    for (auto _ : ioState) {
        ioState.PauseTiming();
        GrownMine mine(1.0 / fps);
        ioState.ResumeTiming();
        mine.TheEngine->RunFor(3600);
    }
}
BENCHMARK(BM_GrownMineHour)->Arg(60)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
