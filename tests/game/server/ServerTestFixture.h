#pragma once
// An engine with the real web-request service installed, settings pointing the
// game server at a loopback port, a known device and empty request pool and token.
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/native/CurlWebRequestService.h"
#include "game/common/BuildSettings.h"
#include "game/data/GameDataManager.h"
#include "game/server/GSApi.h"
#include "game/server/GSRequestData.h"
#include "game/server/GSRequestManager.h"
#include "game/server/LoginHelper.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace deepvein::test {

inline constexpr const char* TEST_DEVICE_ID = "device-7";

/// Settings whose TEST level points at the given server address.
inline std::string SettingsFor(const std::string& inServer, const std::string& inDeploy = "TEST") {
    return R"({"_deploy":")" + inDeploy + R"(","_serverUrlDataArr":[")" + inServer +
           R"(","dev.example","stage.example","prod.example"],"_webSocketUrlDataArr":["ws0","ws1","ws2","ws3"],)"
           R"("_staticDataUrlDataArr":["s0","s1","s2","s3"],"_gameUrlDataArr":["g0","g1","g2","g3"],)"
           R"("_isAutoIncrementBuildNumber":false})";
}

class ServerTest : public dv::test::EngineTest {
protected:
    ServerTest() {
        RegisterSettingsResources();
        dv::ApplicationInfo info;
        info.DeviceUniqueIdentifier = TEST_DEVICE_ID;
        info.PersistentDataPath = Folder.Path;
        dv::Application::Configure(info);
        dv::WebRequests::SetService(&Service);
        GSRequestDataPool::Clear();
        BuildSettings::Load(SettingsFor("127.0.0.1:9"));
        // Made the way a scene would hold them, so a quit in an earlier test cannot leave Instance() empty.
        Data = MakeManager<GameDataManager>();
        Data->Initialize();
        MakeManager<LoginHelper>();
        MakeManager<GSApi>();
        Manager = MakeManager<GSRequestManager>();
        Manager->Initialize();
        Logs.Clear();
    }
    ~ServerTest() override {
        dv::WebRequests::SetService(nullptr);
        GSRequestDataPool::Clear();
        BuildSettings::Unload();
        dv::Application::Configure({});
    }

    /// Points the game server at a local port.
    void UseServer(int inPort) { BuildSettings::Load(SettingsFor("127.0.0.1:" + std::to_string(inPort))); }

    /// Runs frames until the predicate holds (at most the wall-clock limit).
    template <class F>
    bool RunUntil(F&& inDone, double inLimitSeconds = 10) {
        return dv::test::RunFramesUntil(*TheEngine, Service, std::forward<F>(inDone), inLimitSeconds);
    }
    /// Runs frames until the request pipeline has nothing queued or in flight.
    bool RunUntilIdle(double inLimitSeconds = 10) {
        return RunUntil([&] { return Manager->QueuedCount() == 0 && Manager->ActiveCount() == 0; },
                        inLimitSeconds);
    }

    template <class T>
    static T* MakeManager() {
        return dv::SceneObject::Create(std::string(dv::TypeName<T>()))->AddComponent<T>();
    }

    ScratchDataFolder Folder;
    dv::CurlWebRequestService Service;
    GameDataManager* Data = nullptr;
    GSRequestManager* Manager = nullptr;
};

}  // namespace deepvein::test
