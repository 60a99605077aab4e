// Two runs of the real executable over one data folder, an hour apart by the date: the second pays
// what the foremen sold in between, once, through the popup.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "engine/platform/native/NativePlatform.h"
#include "game/common/BigNumber.h"
#include "game/common/BuildSettings.h"
#include "game/data/GameDataManager.h"
#include "game/records/LocalUserFacilityForeman.h"
#include "tests/app/ProcessRunner.h"

namespace dv::test {
namespace {

using deepvein::BigNumber;
using nlohmann::json;

json ReadReport(const std::string& inPath) {
    std::ifstream in(inPath);
    return json::parse(in);
}

// Gives every facility of the save in the folder the foreman the hire button gives, saving at the given
// moment, the way the game itself opens that folder. Stands in for hiring in the first run's script.
// Returns how many were hired.
int HireForemenInSave(const std::string& inDir, std::chrono::system_clock::time_point inUtc) {
    auto clock = std::make_unique<SimulatedClock>();
    clock->SetStartTime(inUtc);
    auto engine = std::make_unique<Engine>(std::move(clock));
    deepvein::RegisterSettingsResources();  // the save's key comes with the build's settings
    Application::Configure(MakeNativeApplicationInfo(inDir, ""));
    InstallNativeStorageServices(inDir);
    int hired = 0;
    {
        auto* facade = SceneObject::Create("GameDataManager")->AddComponent<deepvein::GameDataManager>();
        facade->Initialize();
        for (const auto& facility : facade->FacilityManager()->All()) {
            facade->SaveForeman(std::make_shared<deepvein::LocalUserFacilityForeman>(
                facility->MapId, facility->Type, facility->Step, deepvein::EForemanRank::Junior,
                deepvein::EForemanBoostType::MiningSpeedBoost, 1));
            ++hired;
        }
        facade->ForceSave();
    }
    engine.reset();
    Preferences::Set(nullptr);
    FileSystem::Set(nullptr);
    Application::Configure({});
    return hired;
}

TEST(OfflinePayoutTest, AnHourAwayWithForemenIsShownAndPaidOnceByExactlyTheAmount) {
    const std::string dir = MakeTempDir("offline");
    struct Cleanup {
        std::string Dir;
        ~Cleanup() { std::filesystem::remove_all(Dir); }
    } cleanup{dir};
    using namespace std::chrono;

    // The first run opens the mine, which files its first facilities, and quits three seconds in.
    const std::string firstReport = dir + "/first.json";
    auto r = RunProcess(DEEPVEIN_EXE, {"--data-dir", dir, "--headless", "--scene", "InGameScene", "--seconds",
                                       "3", "--now", "2026-12-30T10:00:00Z", "--report", firstReport});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const json first = ReadReport(firstReport);
    ASSERT_GE(first["facilities"].size(), 3u) << first["facilities"].dump();
    ASSERT_EQ(HireForemenInSave(dir, sys_days{year{2026} / 12 / 30} + hours{10} + seconds{3}),
              static_cast<int>(first["facilities"].size()));

    // An hour later by the date; the popup is closed with its button, and the run ends before the
    // mine's own first sale, so the gold moves only by the payment.
    const std::string script = dir + "/ok.txt";
    WriteTextFile(script, "1.5 click-popup ok\n");
    const std::string trace = dir + "/second.jsonl", secondReport = dir + "/second.json";
    r = RunProcess(DEEPVEIN_EXE,
                   {"--data-dir", dir, "--headless", "--scene", "InGameScene", "--seconds", "3", "--now",
                    "2026-12-30T11:00:00Z", "--script", script, "--trace", trace, "--report", secondReport});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const json second = ReadReport(secondReport);
    ASSERT_EQ(second["foremen"].size(), first["facilities"].size()) << second["foremen"].dump();

    const auto earnings = TraceEvents(trace, "offline_earnings");
    ASSERT_EQ(earnings.size(), 2u) << "shown once, paid once";
    EXPECT_EQ(earnings[0]["paid"], false);
    EXPECT_EQ(earnings[1]["paid"], true);
    const double away = earnings[0]["seconds"].get<double>();
    EXPECT_GT(away, 3590);
    EXPECT_LE(away, 3600);
    const BigNumber amount(earnings[0]["amount"].get<std::string>());
    EXPECT_GT(amount, BigNumber(0)) << "three foremen at work for an hour sold nothing";
    EXPECT_EQ(earnings[1]["amount"], earnings[0]["amount"]);

    const auto popups = TraceEvents(trace, "popup");
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]["kind"], "OfflineEarningsPopup");
    EXPECT_EQ(popups[1]["closed"], "ok");
    EXPECT_LT(popups[0]["t"].get<double>(), earnings[1]["t"].get<double>()) << "paid before it was shown";

    EXPECT_EQ(BigNumber(second["player"]["gold"].get<std::string>()),
              BigNumber(first["player"]["gold"].get<std::string>()) + amount);
    EXPECT_TRUE(second["errors"].empty()) << second["errors"].dump();
}

}  // namespace
}  // namespace dv::test
