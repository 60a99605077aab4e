// The host drives one run through a platform, one frame per Step, with no loop of its own.
#include "engine/host/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace dv {
namespace {

// One log for both the platform and the game, so that a test can check the order of calls between
// them. It is global and outlives a test, so the fixture clears it.
std::vector<std::string> gCalls;

// A platform that records what the host asks of it and whose events are a system in its slot.
class FakePlatform final : public IPlatform, public IEngineSystem {
public:
    // Each frame lasts half a second from a fixed date, so two steps move the clock by exactly one
    // second, whatever the real time is.
    std::unique_ptr<IClockSource> MakeClock() override {
        auto clock = std::make_unique<SimulatedClock>(0.5);
        clock->SetStartTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 30));
        return clock;
    }
    // The call is logged before the throw, so a failed attach still shows, and the slot is filled
    // only when the attach succeeds.
    void Attach(Engine& inEngine) override {
        gCalls.push_back("attach");
        if (FailAttach) throw PlatformError("no display");
        inEngine.SetSystem(ESystem::Platform, this);
    }
    void Detach(Engine& inEngine) override {
        gCalls.push_back("detach");
        // The slot holds a plain pointer to this platform, so it is emptied before the two part.
        inEngine.SetSystem(ESystem::Platform, nullptr);
    }
    // Calls inFrame until it returns false, the same answer that Step gives at the end of a run.
    // The tests step by hand instead.
    void RunLoop(const std::function<bool()>& inFrame) override {
        while (inFrame()) {
        }
    }
    // The engine calls this through the platform slot, so one entry stands for one frame, counted
    // from 1.
    void OnInput() override { gCalls.push_back("frame " + std::to_string(Time::FrameCount())); }
    bool FailAttach = false;
};

class FakeGame final : public IGame {
public:
    void Start() override {
        gCalls.push_back("start");
        if (Throw) throw std::runtime_error("broken start");
    }
    bool Throw = false;
};

class HostTest : public ::testing::Test {
protected:
    // The scene is registered before any Init, which looks it up by the name in Config.
    HostTest() {
        gCalls.clear();
        SceneManager::Register("HostTestScene", [] { SceneObject::Create("built"); });
        Config.FirstScene = "HostTestScene";
    }
    // A Host takes the platform and the game by reference. Each test keeps its host as a local,
    // which is destroyed before these members.
    FakePlatform Platform;
    FakeGame Game;
    HostConfig Config;
    LogCapture Logs;
};

TEST_F(HostTest, InitOpensTheSceneAndEachStepRunsExactlyOneFrame) {
    Host host(Platform, Game);
    host.Init(Config);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"attach", "start"}));
    ASSERT_NE(Engine::CurrentOrNull(), nullptr);
    // Init opens the scene and starts the game but runs no frame.
    EXPECT_EQ(host.TheEngine().Clock().FrameCount, 0);
    EXPECT_NE(host.TheEngine().FindObject("built"), nullptr);
    EXPECT_TRUE(host.Step());
    EXPECT_TRUE(host.Step());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"attach", "start", "frame 1", "frame 2"}));
    // The platform's clock: the date moves with game time from the start it set.
    EXPECT_EQ(Time::UtcNow(),
              std::chrono::sys_days(std::chrono::year(2026) / 12 / 30) + std::chrono::seconds(1));
    Application::Quit();
    EXPECT_FALSE(host.Step()) << "the frame that delivers the quit ends the run";
    EXPECT_FALSE(host.Step());
    // The first Step after the quit was frame 3, so a "frame 4" could only come from the second.
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "frame 4"), 0) << "no frame after the quit";
    // Called by hand, not left to the destructor, so that its effects can be checked while the
    // test still runs.
    host.Shutdown();
    EXPECT_EQ(gCalls.back(), "detach");
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr) << "the run's engine is gone";
    EXPECT_TRUE(Logs.Texts(ELogLevel::Error).empty());
}

TEST_F(HostTest, TheSeedMakesTheRandomNumbersOfARun) {
    // Each call builds and drops a whole host, so one run's engine is gone before the next begins
    // and only the seed links them.
    auto draws = [&](std::uint32_t inSeed) {
        Config.Seed = inSeed;
        Host host(Platform, Game);
        host.Init(Config);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000));
        return out;  // the host shuts down as it goes
    };
    EXPECT_EQ(draws(9), draws(9));
    EXPECT_NE(draws(9), draws(10));
}

TEST_F(HostTest, APlatformThatCannotStartLeavesNoEngineBehind) {
    Platform.FailAttach = true;
    Host host(Platform, Game);
    // A platform error passes through Init to the caller, unlike an exception from the game, which
    // the host keeps to itself.
    EXPECT_THROW(host.Init(Config), PlatformError);
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "start"), 0) << "the game never started";
    // A second try on a platform that works runs normally.
    Platform.FailAttach = false;
    // The same host is used again, so a failed Init must leave it ready for another.
    host.Init(Config);
    EXPECT_TRUE(host.Step());
}

TEST_F(HostTest, AGameThatThrowsStopsTheRunWithOneErrorAndRunsNoFrame) {
    Game.Throw = true;
    Host host(Platform, Game);
    // Returns normally although Start throws: the host catches the exception, logs it and reports
    // it through Failed.
    host.Init(Config);
    EXPECT_TRUE(host.Failed());
    EXPECT_FALSE(host.Step());
    EXPECT_EQ(std::count_if(gCalls.begin(), gCalls.end(),
                            [](const std::string& c) { return c.starts_with("frame"); }),
              0);
    // An assert, because the next line reads the first entry.
    ASSERT_EQ(Logs.Texts(ELogLevel::Error).size(), 1u);
    EXPECT_NE(Logs.Texts(ELogLevel::Error)[0].find("broken start"), std::string::npos);
}

}  // namespace
}  // namespace dv
