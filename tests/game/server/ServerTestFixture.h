#pragma once
// An engine with the real web-request service installed, settings pointing the
// game server at a loopback port, a known device and empty request pool and token.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/native/CurlWebRequestService.h"
#include "game/common/BuildSettings.h"
#include "game/common/PlayerAlerts.h"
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

/// A login over a saved player with a token and some gold; the alert, the overlay, the trace and
/// the lobby are caught, not shown.
class LoginTest : public ServerTest {
protected:
    LoginTest() {
        // The lobby load must not take the managers with the old scene, or the checks after it read nothing.
        for (dv::Component* c :
             std::initializer_list<dv::Component*>{Data, Manager, LoginHelper::Instance(), GSApi::Instance()})
            c->Owner()->DontDestroyOnLoad();
        dv::SceneManager::Register(LoginHelper::LOBBY_SCENE, [this] { ++LobbyBuilds; });
        PlayerAlerts::Install(
            [this](const std::string& inTitle, const std::string& inText, const std::string&,
                   std::function<void()> inOnClosed) {
                Alerts.push_back(inTitle + "|" + inText);
                CloseAlert = std::move(inOnClosed);
            },
            [this](bool) { ++OverlayReleases; });
        LoginHelper::InstallOverlay([this](float inTimeout) { OverlayTimeouts.push_back(inTimeout); });
        dv::Trace::SetSink([this](const nlohmann::ordered_json& inEvent) {
            if (inEvent["event"] == "login") LoginResults.push_back(inEvent["result"]);
        });
        Data->UpdateUserData([](LocalUserData& ioUser) {
            ioUser.AccessToken = "tok-saved";
            ioUser.Gold = BigNumber(4321);
        });
        Data->ForceSave();
    }
    ~LoginTest() override {
        dv::Trace::SetSink(nullptr);
        PlayerAlerts::Install(nullptr, nullptr);
        LoginHelper::InstallOverlay(nullptr);
    }

    // Runs the login to the end of its routine and two more frames (the lobby loads at the next frame
    // start); a failure when it has not ended within inLimitSeconds of wall-clock time.
    void Login(double inLimitSeconds = 10) {
        bool ended = false;
        LoginHelper* helper = LoginHelper::Instance();
        helper->StartRoutine([](LoginHelper* inHelper, bool& outEnded) -> dv::Routine {
            co_await inHelper->Co_Login();
            outEnded = true;
        }(helper, ended));
        ASSERT_TRUE(RunUntil([&] { return ended; }, inLimitSeconds)) << "the login never ended";
        Frames(2);
    }

    // The user record as the next start reads it from disk.
    LocalUserData Reloaded() {
        Data->Clear();
        return Data->GetUserData();
    }

    int LobbyBuilds = 0;
    int OverlayReleases = 0;
    std::vector<float> OverlayTimeouts;
    std::vector<std::string> Alerts;
    std::vector<std::string> LoginResults;
    std::function<void()> CloseAlert;
};

}  // namespace deepvein::test
