// A process that saves without end, for the crash test to kill at random moments.
// Every save moves each store to a newer state that the test can order: the gold
// grows by one, the mine grows, a foreman's time and a progress counter rise.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "game/common/BuildSettings.h"
#include "game/data/GameDataManager.h"

int main(int argc, char** argv) {
    using namespace deepvein;
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_crash_child DATA_DIR\n");
        return 2;
    }
    const std::string dataDir = argv[1];
    dv::ApplicationInfo info;
    info.PersistentDataPath = dataDir;
    dv::Application::Configure(info);
    RegisterSettingsResources();

    dv::Engine engine;
    dv::InstallNativeStorageServices(dataDir);
    auto* facade = dv::SceneObject::Create("GameDataManager")->AddComponent<GameDataManager>();
    facade->Initialize();
    // Tell the test the stores are loaded: its kills are timed from here, whatever the machine's speed.
    std::fputc('R', stdout);
    std::fflush(stdout);
    // A child whose test died must not save forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        facade->CollectGold(BigNumber(1));
        const int saves = facade->GetGameValue<int>(GameType::GemMatch, "Saves", 0) + 1;
        facade->SetGameValue(GameType::GemMatch, "Saves", saves);
        if (facade->GetAllShafts(1).size() < 30)
            facade->AddShaft(1);
        else
            facade->CollectFacilityGold(facade->GetFacility(1), BigNumber(1));
        auto shaft = facade->GetFacility(1);
        auto foreman = facade->GetForeman(shaft);
        if (!foreman) {
            foreman = std::make_shared<LocalUserFacilityForeman>(
                1, FacilityType::Shaft, 1, EForemanRank::Junior, EForemanBoostType::MiningSpeedBoost, 1);
        }
        foreman->LastDeactivationTime = static_cast<float>(saves);
        facade->SaveForeman(foreman);
        facade->GetTutorialData().IsShaftTouch = (saves % 2) == 1;
        facade->ForceSave();
        // And after every save: the test times its kill by the length of one.
        std::fputc('S', stdout);
        std::fflush(stdout);
    }
    return 0;
}
