#pragma once
// A facade over a scratch data folder on the simulated clock.
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/common/BuildSettings.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/FileSystemStorage.h"
#include "game/data/GameDataManager.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace deepvein::test {

class GameDataFacadeTest : public dv::test::EngineTest {
protected:
    GameDataFacadeTest() : _savedInfo(dv::Application::Info()) {
        RegisterSettingsResources();
        dv::ApplicationInfo info;
        info.PersistentDataPath = Folder.Path;
        dv::Application::Configure(info);
    }
    ~GameDataFacadeTest() override {
        TheEngine.reset();
        dv::Application::Configure(_savedInfo);
    }

    /// Runs the rest of the test as the web player, whose saves are preference entries.
    void BecomeWebPlayer() {
        dv::ApplicationInfo info = dv::Application::Info();
        info.Platform = dv::EPlatform::Web;
        dv::Application::Configure(info);
    }

    /// The run's facade, loaded from the folder.
    GameDataManager* MakeFacade() {
        GameDataManager* facade = GameDataManager::Instance();
        facade->Initialize();
        return facade;
    }

    /// The facade of the next start: the engine is thrown away and made again, as a
    /// new launch of the game would, and the new one's facade loads from the folder.
    GameDataManager* NextStartFacade() {
        TheEngine.reset();
        auto clock = std::make_unique<dv::SimulatedClock>();
        Clock = clock.get();
        TheEngine = std::make_unique<dv::Engine>(std::move(clock));
        Folder.Install();
        return MakeFacade();
    }

    /// The stored entry as the next start would decrypt it; null when absent or unreadable.
    Json Stored(const char* inPrefix, const char* inKey) {
        SecureStore store(inPrefix, std::make_shared<DefaultEncryptionKeyProvider>("TiRom"),
                          std::make_shared<FileSystemStorage>(Folder.Path));
        return store.Get(inKey, Json());
    }

    ScratchDataFolder Folder;

private:
    dv::ApplicationInfo _savedInfo;
};

}  // namespace deepvein::test
