// Saving and loading a full game: 30 shafts, the elevator and the warehouse, 32
// foremen and a full player record. The save is measured with and without the
// flush to disk (fsync of each file and its folder), the load with and without the
// key derivation a start pays once per store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "bench/GameProcess.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "game/common/BuildSettings.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/FileSystemStorage.h"
#include "game/data/GameDataManager.h"

namespace {

using namespace deepvein;

// A data folder with a full game saved in it, and the facade that saved it.
class SavedGame {
public:
    explicit SavedGame(bool inSyncToDisk) {
        std::string pattern = (std::filesystem::temp_directory_path() / "deepvein-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Folder = pattern;
        dv::ApplicationInfo info;
        info.PersistentDataPath = Folder;
        dv::Application::Configure(info);
        RegisterSettingsResources();
        _engine = std::make_unique<dv::Engine>();
        dv::FileSystem::Set(std::make_shared<dv::NativeFileSystem>(inSyncToDisk));
        Facade = dv::SceneObject::Create("GameDataManager")->AddComponent<GameDataManager>();
        Facade->Initialize();
        Fill();
        Facade->ForceSave();
    }
    ~SavedGame() {
        _engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;

    std::string Folder;
    GameDataManager* Facade = nullptr;

private:
    void Fill() {
        auto& facilities = *Facade->FacilityManager();
        for (int i = 0; i < 30; ++i) {
            auto shaft = Facade->AddShaft(1);
            shaft->Level = 40 + i;
            Facade->CollectFacilityGold(shaft, BigNumber("123456789012345678901234") * BigNumber(i + 1));
        }
        facilities.SaveFacility(
            std::make_shared<LocalUserFacility>(1, FacilityType::Elevator, 1, 55, BigNumber("9000000000")));
        facilities.SaveFacility(
            std::make_shared<LocalUserFacility>(1, FacilityType::Warehouse, 1, 60, BigNumber(0)));
        for (const auto& facility : facilities.All()) {
            auto foreman = std::make_shared<LocalUserFacilityForeman>(facility->MapId, facility->Type,
                                                                      facility->Step, EForemanRank::Executive,
                                                                      EForemanBoostType::LoadExpansion, 7);
            foreman->LastActivationTime = 1234.5f;
            foreman->LastDeactivationTime = 1834.5f;
            Facade->SaveForeman(foreman);
        }
        Facade->UpdateUserData([](LocalUserData& ioData) {
            ioData.Name = "A player with a long display name";
            ioData.Username = "player_0123456789";
            ioData.Gold = BigNumber("987654321098765432109876543210987654321");
            ioData.PlatformId = "google-play-1234567890abcdef";
            ioData.AccessToken = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.c2lnbmF0dXJlLWJ5dGVz";
            ioData.Locale = "ko";
        });
        Facade->GetTutorialData().IsShaftTouch = true;
        Facade->SetStageCleared(GameType::GemMatch, 3, true, 2);
    }

    std::unique_ptr<dv::Engine> _engine;
};

void SaveAllData(benchmark::State& ioState, bool inSyncToDisk) {
    SavedGame game(inSyncToDisk);
    for (auto _ : ioState) game.Facade->SaveAllData(true);
    ioState.SetLabel(inSyncToDisk ? "with fsync" : "without fsync");
}
void BM_SaveAllData_NoFlush(benchmark::State& ioState) {
    SaveAllData(ioState, false);
}
void BM_SaveAllData_Flush(benchmark::State& ioState) {
    SaveAllData(ioState, true);
}

// The five managers built and loaded as at start, with the provider that start makes.
void LoadAll(const std::shared_ptr<IEncryptionKeyProvider>& inKeys, const std::string& inFolder) {
    auto storage = std::make_shared<FileSystemStorage>(inFolder);
    FacilityDataManager facilities(inKeys, storage);
    ForemanDataManager foremen(inKeys, storage);
    UserDataManager user(inKeys, storage);
    TutorialManager tutorial(inKeys, storage);
    GameProgressManager progress(inKeys, storage);
    facilities.Initialize();
    foremen.Initialize();
    user.Initialize();
    tutorial.Initialize();
    progress.Initialize();
    if (facilities.All().size() != 32 || foremen.All().size() != 32)
        throw std::runtime_error("the save did not load");
    benchmark::DoNotOptimize(user.GetUserData().Gold);
}

void BM_LoadAtStart(benchmark::State& ioState) {
    SavedGame game(false);
    for (auto _ : ioState)
        LoadAll(std::make_shared<DefaultEncryptionKeyProvider>(GameDataManager::MASTER_KEY()), game.Folder);
    ioState.SetLabel("new key provider: five key derivations");
}

void BM_LoadWithDerivedKeys(benchmark::State& ioState) {
    SavedGame game(false);
    auto keys = std::make_shared<DefaultEncryptionKeyProvider>(GameDataManager::MASTER_KEY());
    LoadAll(keys, game.Folder);
    for (auto _ : ioState) LoadAll(keys, game.Folder);
    ioState.SetLabel("keys already derived: read, decrypt, parse");
}

void BM_KeyDerivation(benchmark::State& ioState) {
    for (auto _ : ioState)
        benchmark::DoNotOptimize(DefaultEncryptionKeyProvider::DeriveKey("TiRom", "FACILITY_DATA"));
}

BENCHMARK(BM_SaveAllData_NoFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllData_Flush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAtStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithDerivedKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);

}  // namespace

DEEPVEIN_BENCHMARK_MAIN();
