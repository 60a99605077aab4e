// Frame cost of a grown mine: 30 open shafts at high levels, the elevator and the
// warehouse far up their tables, every facility with a foreman whose boost runs,
// every pile full. A frame is everything the engine runs headless: the mine's
// simulation and its physics. The hour is that mine played on at 60 and 10 frames a
// second, and fast-forwarded (where no one watches, so no ore is made).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/GameProcess.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/native/NativePlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/data/GameDataManager.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/runner/MineOperations.h"
#include "game/mine/runner/MineTargets.h"
#include "game/mine/scene/InGameMain.h"
#include "game/mine/scene/InGameScene.h"
#include "game/shell/GameSetup.h"
#include "game/statics/GSStatics.h"

namespace {

using namespace deepvein;

constexpr int SHAFTS = 30;
constexpr int SHAFT_LEVEL = 150;
constexpr int HAULER_LEVEL = 600;

class BenchGame final : public dv::IGame {
public:
    void Start() override { StartGame(); }
};

struct GrownMine {
    std::string Folder = (std::filesystem::temp_directory_path() / "deepvein-minebench").string();
    std::unique_ptr<dv::HeadlessPlatform> Platform;
    BenchGame Game;
    std::unique_ptr<dv::Host> TheHost;
    dv::Engine* TheEngine = nullptr;

    explicit GrownMine(double inFrameStep, bool inFastForward = false) {
        static const bool registered = [] {
            RegisterGame();
            return true;
        }();
        (void)registered;
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        dv::Application::Configure(dv::MakeNativeApplicationInfo(Folder, DEEPVEIN_SHIPPED_DIR));
        dv::HeadlessPlatformConfig config;
        config.FrameStep = inFrameStep;
        config.FastForward = inFastForward;
        config.Language = "en-US";
        Platform = std::make_unique<dv::HeadlessPlatform>(config);
        TheHost = std::make_unique<dv::Host>(*Platform, Game);
        dv::HostConfig hostConfig;
        // The start sequence loads the static document, then opens the mine.
        hostConfig.FirstScene = PrepareStart(IN_GAME_SCENE);
        hostConfig.TargetFrameRate = static_cast<int>(1.0 / inFrameStep + 0.5);
        TheHost->Init(hostConfig);
        TheEngine = &TheHost->TheEngine();
        auto frame = [&] {
            if (!TheHost->Step()) throw std::runtime_error("grown mine: the run stopped");
        };
        for (int i = 0; i < 100000; ++i) {
            frame();
            auto* main = TheEngine->FindObjectOfType<InGameMain>();
            if (main && main->IsBuilt()) break;
        }
        GameDataManager* facade = GameDataManager::Instance();
        if (!facade || !ShaftManager::Instance())
            throw std::runtime_error("grown mine: the mine did not open");
        // Grown the way a player grows it: bought, levelled, staffed and boosted through the buttons.
        facade->UpdateUserData(
            [](LocalUserData& ioData) { ioData.Gold = BigNumber("1" + std::string(90, '0')); });
        auto must = [](const std::string& inWhat, const std::string& inWhyNot) {
            if (!inWhyNot.empty()) throw std::runtime_error("grown mine: " + inWhat + ": " + inWhyNot);
        };
        for (int step = 2; step <= SHAFTS; ++step) {
            // The next closed shaft shows its button a frame or two after the purchase before it.
            std::string whyNot = MineOperations::BuyShaft();
            for (int i = 0; !whyNot.empty() && i < 600; ++i) {
                frame();
                whyNot = MineOperations::BuyShaft();
            }
            must("shaft " + std::to_string(step), whyNot);
        }
        frame();
        std::vector<FacilityTarget> targets;
        for (int step = 1; step <= SHAFTS; ++step) targets.push_back({FacilityType::Shaft, step});
        targets.push_back({FacilityType::Elevator, 1});
        targets.push_back({FacilityType::Warehouse, 1});
        for (const FacilityTarget& target : targets) {
            must(target.Name(), MineOperations::SetLevel(
                                    target, target.Type == FacilityType::Shaft ? SHAFT_LEVEL : HAULER_LEVEL));
            must(target.Name(), MineOperations::Hire(target));
        }
        frame();
        for (const FacilityTarget& target : targets) must(target.Name(), MineOperations::Activate(target));
        // The piles fill and the crews get going.
        TheEngine->RunFor(20);
    }
    ~GrownMine() {
        TheHost->Shutdown();
        TheHost.reset();
        std::filesystem::remove_all(Folder);
    }
};

void BM_GrownMineFrame(benchmark::State& ioState) {
    GrownMine mine(1.0 / 60);
    for (auto _ : ioState) mine.TheEngine->Frame();
    ioState.counters["roots"] = static_cast<double>(mine.TheEngine->Roots().size());
    ioState.counters["shafts"] =
        ShaftManager::Instance() ? static_cast<double>(ShaftManager::Instance()->Shafts().size()) : 0;
    ioState.counters["components"] = static_cast<double>(mine.TheEngine->ComponentCount());
    ioState.counters["updated"] = static_cast<double>(mine.TheEngine->HookPassLength(1));
    ioState.counters["bodies"] = static_cast<double>(dv::Physics2D::BodyCount());
    ioState.counters["awake"] = static_cast<double>(dv::Physics2D::AwakeBodyCount());
    const auto& drawn = mine.TheEngine->SystemAs<dv::RenderSystem>(dv::ESystem::Draw).LastFrame();
    ioState.counters["drawn"] = drawn.SpritesDrawn;
    ioState.counters["culled"] = drawn.SpritesCulled;
}
// The same minute with nothing drawn: the mine's simulation and its physics alone.
void BM_GrownMineSimulation(benchmark::State& ioState) {
    GrownMine mine(1.0 / 60);
    struct NoDrawing final : dv::IEngineSystem {
    } none;
    mine.TheEngine->SetSystem(dv::ESystem::Draw, &none);
    for (auto _ : ioState) mine.TheEngine->Frame();
    ioState.counters["bodies"] = static_cast<double>(dv::Physics2D::BodyCount());
}
BENCHMARK(BM_GrownMineSimulation)->Unit(benchmark::kMillisecond)->Iterations(3600);

// A minute of game time, the same minute every run: the mine's load rises and falls with its crews.
BENCHMARK(BM_GrownMineFrame)->Unit(benchmark::kMillisecond)->Iterations(3600);

// One hour of game time at the runner's default 60 frames a second, at 10, and fast-forwarded
// (0: --fast-forward, three frames a second).
void BM_GrownMineHour(benchmark::State& ioState) {
    const bool fastForward = ioState.range(0) == 0;
    const double fps = fastForward ? 3.0 : static_cast<double>(ioState.range(0));
    for (auto _ : ioState) {
        ioState.PauseTiming();
        GrownMine mine(1.0 / fps, fastForward);
        ioState.ResumeTiming();
        mine.TheEngine->RunFor(3600);
    }
}
BENCHMARK(BM_GrownMineHour)->Arg(60)->Arg(10)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

DEEPVEIN_BENCHMARK_MAIN();
