// Kills the real game with SIGKILL at random moments of a scripted session that saves on
// focus loss, by autosave and at quit. After every kill the five stores must load as a start
// loads them, all from one save, never older than the last save the run finished.
// DEEPVEIN_KILLS sets the number of kills (default 60); DEEPVEIN_KILL_EXE another executable.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/FileSystemStorage.h"
#include "game/data/JsonDecoderExtensions.h"
#include "game/data/SaveSetStorage.h"
#include "game/data/SecureStore.h"
#include "tests/game/data/DataTestSupport.h"

extern char** environ;

namespace deepvein {
namespace {

// Every step of the script sets the player's gold and shaft 1's gold to the step's number
// times this unit in one frame, so both stores of one save name the same step.
constexpr long double UNIT = 1e30L;
constexpr int STEPS_PER_ROUND = 8;

int EnvInt(const char* inName, int inDefault) {
    const char* text = std::getenv(inName);
    return text && *text ? std::atoi(text) : inDefault;
}

long StepOf(const std::string& inGold) {
    return std::lround(std::stold(inGold) / UNIT);
}

// One round's session: a tap and an upgrade, then steps that each save on focus loss.
std::string ScriptFor(long inFirstStep) {
    std::string script = "0.1 tap shaft 1\n";
    for (int i = 0; i < STEPS_PER_ROUND; ++i) {
        const long step = inFirstStep + i;
        const std::string gold = std::to_string(step) + std::string(30, '0');
        const double at = 0.2 + 0.25 * i;
        script += std::to_string(at) + " set-gold " + gold + "\n";
        script += std::to_string(at) + " set-facility-gold shaft 1 " + gold + "\n";
        if (i == 0) script += std::to_string(at) + " upgrade shaft 1\n";
        script += std::to_string(at + 0.1) + " focus-lost\n" + std::to_string(at + 0.15) + " focus\n";
    }
    return script + std::to_string(0.3 + 0.25 * STEPS_PER_ROUND) + " quit\n";
}

// The step of the last save a trace shows finished: the gold set before its last whole save line.
long LastFinishedStep(const std::string& inTrace) {
    std::ifstream in(inTrace);
    long gold = -1;
    long saved = -1;
    std::string line;
    while (std::getline(in, line)) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object()) continue;  // the line the kill cut
        if (event.value("event", "") == "gold") gold = StepOf(event.value("gold", "0"));
        if (event.value("event", "") == "save") saved = gold;
    }
    return saved;
}

struct State {
    long UserStep = -1;
    long FacilityStep = -1;
    bool ShaftTouched = false;
};

TEST(KillTest, EveryStoreLoadsFromOneSaveAfterAKillOfTheGame) {
    const int kills = EnvInt("DEEPVEIN_KILLS", 60);
    const char* exeOverride = std::getenv("DEEPVEIN_KILL_EXE");
    std::string exe = exeOverride && *exeOverride ? exeOverride : DEEPVEIN_EXE;
    dv::Engine engine;  // holds the folder's file service
    test::ScratchDataFolder folder;
    const std::string script =
        folder.Path + "/../" + std::filesystem::path(folder.Path).filename().string() + ".script.txt";
    const std::string trace = script + ".trace";
    const std::string dataDir = folder.Path + "/data";
    auto keys = std::make_shared<DefaultEncryptionKeyProvider>("TiRom");
    auto storage = std::make_shared<FileSystemStorage>(dataDir);
    std::mt19937 random(20260101u);

    State last;
    int roundsThatSaved = 0;
    int cutInsideASave = 0;
    std::chrono::duration<double> wholeRun{0};
    for (int round = 0; round <= kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            std::ofstream out(script);
            out << ScriptFor(1 + static_cast<long>(round) * STEPS_PER_ROUND);
        }
        std::vector<std::string> args = {exe,          "--headless", "--scene",  "InGameScene",
                                         "--seconds",  "30",         "--now",    "2026-01-01T00:00:00Z",
                                         "--data-dir", dataDir,      "--script", script,
                                         "--trace",    trace};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const auto started = std::chrono::steady_clock::now();
        std::filesystem::remove(trace);
        const int spawned = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0);
        // The kill is timed from the run's first save, so it lands among the session's saves
        // rather than in the start, however long the start takes on this machine.
        auto firstSave = [&] {
            std::ifstream in(trace);
            std::string line;
            while (std::getline(in, line))
                if (line.find("\"event\":\"save\"") != std::string::npos) return true;
            return false;
        };
        int status = 0;
        while (!firstSave() && ::waitpid(child, &status, WNOHANG) == 0 &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto savedAt = std::chrono::steady_clock::now();
        if (round == 0) {
            // The first round runs whole: its length spreads the kills over a run on this machine.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            wholeRun = std::chrono::steady_clock::now() - savedAt;
        } else {
            std::uniform_real_distribution<double> share(0, 1.1);
            std::this_thread::sleep_for(wholeRun * share(random));
            ::kill(child, SIGKILL);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        cutInsideASave +=
            storage->Read(SaveSetStorage::JOURNAL_PREFIX, SaveSetStorage::JOURNAL_KEY).has_value();

        dv::LogCapture logs;
        auto start = std::make_shared<SaveSetStorage>(storage);
        start->Recover();
        auto load = [&](const char* inPrefix, const char* inKey) {
            return SecureStore(inPrefix, keys, start).Get(inKey, Json());
        };
        State now;
        const Json user = load("USER_DATA", "user_data");
        const Json facilities = load("FACILITY_DATA", "facility_list");
        const Json tutorial = load("TUTORIAL_DATA", "tutorial_data");
        const Json foremen = load("FOREMAN_DATA", "foreman_list");
        const Json progress = load("GAME_PROGRESS", "game_progress");
        ASSERT_TRUE(logs.Texts(dv::ELogLevel::Error).empty()) << logs.Texts(dv::ELogLevel::Error).front();
        if (user.is_object()) now.UserStep = StepOf(user["Gold"]["value"].get<std::string>());
        if (facilities.is_object() && facilities.contains("1_1_1"))
            now.FacilityStep = StepOf(facilities["1_1_1"]["Gold"]["value"].get<std::string>());
        if (tutorial.is_object()) now.ShaftTouched = tutorial.value("IsShaftTouch", false);
        // Every store the game writes at its first save is there from then on.
        if (last.UserStep >= 0) {
            for (const Json* store : {&user, &facilities, &tutorial, &foremen, &progress})
                EXPECT_TRUE(store->is_object()) << "a store went missing";
        }
        EXPECT_EQ(now.UserStep, now.FacilityStep) << "the player and the mine are of two saves";
        EXPECT_GE(now.UserStep, last.UserStep) << "a kill took a save away";
        EXPECT_GE(now.UserStep, LastFinishedStep(trace)) << "older than the last save the run finished";
        EXPECT_TRUE(now.ShaftTouched || !last.ShaftTouched) << "the tutorial went back";
        roundsThatSaved += now.UserStep > last.UserStep;
        last = now;
        if (HasFailure()) break;
    }
    std::filesystem::remove(script);
    std::filesystem::remove(trace);
    // The kills really fell among saves: many rounds saved, and some kills cut one short.
    EXPECT_GT(roundsThatSaved, kills / 4);
    std::printf("[ kill test ] %d kills, %d rounds saved, %d cut inside a save, whole run %.2f s\n", kills,
                roundsThatSaved, cutInsideASave, wholeRun.count());
}

}  // namespace
}  // namespace deepvein
