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

// A mine with a foreman at every facility, saved by a first run at 10:00:03; later runs go on from it.
class OwedPayoutTest : public ::testing::Test {
protected:
    OwedPayoutTest() : Dir(MakeTempDir("owed")) {
        using namespace std::chrono;
        const auto r = Run("2026-12-30T10:00:00Z", {"--seconds", "3"});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(HireForemenInSave(Dir, sys_days{year{2026} / 12 / 30} + hours{10} + seconds{3}), 3);
    }
    ~OwedPayoutTest() override { std::filesystem::remove_all(Dir); }

    // A run into the mine at a date, with the given options and a script; its trace and report are kept.
    ProcessResult Run(const std::string& inNow, std::vector<std::string> inArgs,
                      const std::string& inScript = "", bool inMine = true) {
        ++_runs;
        Trace = Dir + "/trace" + std::to_string(_runs) + ".jsonl";
        Report = Dir + "/report" + std::to_string(_runs) + ".json";
        std::vector<std::string> args = {"--data-dir", Dir,   "--headless", "--now", inNow,
                                         "--trace",    Trace, "--report",   Report};
        if (inMine) args.insert(args.end(), {"--scene", "InGameScene"});
        if (!inScript.empty()) {
            WriteTextFile(Dir + "/script.txt", inScript);
            args.insert(args.end(), {"--script", Dir + "/script.txt"});
        }
        args.insert(args.end(), inArgs.begin(), inArgs.end());
        return RunProcess(DEEPVEIN_EXE, args);
    }
    BigNumber Gold() const { return BigNumber(ReadReport(Report)["player"]["gold"].get<std::string>()); }
    std::vector<json> Earnings() const { return TraceEvents(Trace, "offline_earnings"); }

    std::string Dir, Trace, Report;

private:
    int _runs = 0;
};

TEST_F(OwedPayoutTest, AStartThatStopsOnTheTitleKeepsTheHourOwedForTheMine) {
    // An hour later the game opens on the title only and quits there ten seconds in, saving.
    auto r = Run("2026-12-30T11:00:03Z", {"--seconds", "10"}, "", false);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(Earnings().empty());
    const BigNumber before = Gold();
    // Twenty seconds after that the mine opens and offers the whole absence.
    r = Run("2026-12-30T11:00:33Z", {"--seconds", "3"}, "1.5 click-popup ok\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const auto earnings = Earnings();
    ASSERT_EQ(earnings.size(), 2u);
    EXPECT_EQ(earnings[0]["owed"], 3600 + 20);
    EXPECT_EQ(earnings[1]["paid"], true);
    EXPECT_EQ(Gold(), before + BigNumber(earnings[1]["amount"].get<std::string>()));
}

TEST_F(OwedPayoutTest, QuittingWithThePopupOpenPaysOnceAndAKillBeforeThatLeavesItOwed) {
    // Killed with the popup on screen: by then autosaves have written the mine, never a payout.
    auto r = RunProcess("/usr/bin/timeout",
                        {"-s", "KILL", "2", DEEPVEIN_EXE, "--data-dir", Dir, "--headless", "--scene",
                         "InGameScene", "--seconds", "100000", "--now", "2026-12-30T11:00:03Z"});
    ASSERT_EQ(r.ExitCode, 128 + 9) << r.Err;
    // A short look at what the kill left, from the title (no popup there).
    r = Run("2026-12-30T12:00:00Z", {"--seconds", "0.5"}, "", false);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    ASSERT_TRUE(Earnings().empty());
    const BigNumber afterKill = Gold();

    // Quitting with the popup open takes the payout, once.
    r = Run("2026-12-30T12:00:01Z", {"--seconds", "3"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    auto earnings = Earnings();
    ASSERT_EQ(earnings.size(), 2u);
    EXPECT_GE(earnings[0]["owed"].get<int>(), 3600) << "the hour before the kill is still owed";
    EXPECT_EQ(earnings[1]["paid"], true);
    const BigNumber amount(earnings[1]["amount"].get<std::string>());
    EXPECT_GT(amount, BigNumber(0));
    EXPECT_EQ(Gold(), afterKill + amount);

    // The next start owes only the time since that quit: under a minute shows nothing and stays owed.
    r = Run("2026-12-30T12:00:34Z", {"--seconds", "3"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(Earnings().empty());
    r = Run("2026-12-30T12:01:17Z", {"--seconds", "3"}, "1.5 click-popup ok\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    earnings = Earnings();
    ASSERT_EQ(earnings.size(), 2u);
    EXPECT_EQ(earnings[0]["owed"], 30 + 40) << "the short absence added to the next";
}

TEST_F(OwedPayoutTest, AnAbsenceOverTheCapPaysTheCapAndClearsTheWholeDebt) {
    // Three hours away; the shipped cap is two.
    auto r = Run("2026-12-30T13:00:03Z", {"--seconds", "3"}, "1.5 click-popup ok\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    auto earnings = Earnings();
    ASSERT_EQ(earnings.size(), 2u);
    EXPECT_EQ(earnings[0]["owed"], 3 * 3600);
    EXPECT_EQ(earnings[0]["seconds"], 7200.0);
    EXPECT_EQ(earnings[1]["paid"], true);
    const BigNumber capped(earnings[1]["amount"].get<std::string>());
    // Two hours later the same mine, its levels unchanged, earns exactly that for its two hours.
    r = Run("2026-12-30T15:00:06Z", {"--seconds", "3"}, "1.5 click-popup ok\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    earnings = Earnings();
    ASSERT_EQ(earnings.size(), 2u);
    EXPECT_EQ(earnings[0]["owed"], 7200) << "the hour beyond the cap was not carried over";
    EXPECT_EQ(BigNumber(earnings[1]["amount"].get<std::string>()), capped);
}

TEST_F(OwedPayoutTest, ASuspendedRunIsPaidForTheGapWhenItResumes) {
    auto r = Run("2026-12-30T10:00:03Z", {"--seconds", "12"}, "4 suspend 900\n8 click-popup ok\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const auto earnings = Earnings();
    ASSERT_EQ(earnings.size(), 2u);
    EXPECT_EQ(earnings[0]["owed"], 900);
    EXPECT_GT(earnings[0]["t"].get<double>(), 3.9) << "shown when the frames resumed, not before";
    EXPECT_EQ(earnings[1]["paid"], true);
}

}  // namespace
}  // namespace dv::test
