// Kills a saving process with SIGKILL at random moments, a few hundred times. After
// every kill the five stores must load, as a start loads them, as one save: the one
// before or the one after the save that was cut short, never damaged, never older than
// what was seen before, never a mix of two saves.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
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

constexpr int KILLS = 250;

// Orders the states of every store; -1 while a store was never written.
struct Versions {
    long Facilities = -1;
    long Foremen = -1;
    long User = -1;
    long Tutorial = -1;
    long Progress = -1;
};

TEST(SaveCrashTest, EveryStoreLoadsAfterAKillAtAnyMoment) {
    dv::Engine engine;  // holds the folder's file service
    test::ScratchDataFolder folder;
    auto keys = std::make_shared<DefaultEncryptionKeyProvider>("TiRom");
    auto storage = std::make_shared<FileSystemStorage>(folder.Path);
    std::mt19937 random(20261229u);
    // A child starts (five key derivations) at its own pace, says when it is ready and when each
    // save has ended. The kill comes after the first save, within one and a half times as long as
    // that save took, so it lands inside or between saves on a fast machine as on a loaded one.
    std::uniform_real_distribution<double> delayShare(0, 1.5);
    Versions last;
    int killedMidRun = 0;
    int roundsThatSaved = 0;
    int cutInsideASave = 0;

    for (int round = 0; round < KILLS; ++round) {
        pid_t child = 0;
        std::string exe = SAVE_CRASH_CHILD;
        std::vector<char*> args = {exe.data(), folder.Path.data(), nullptr};
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 1);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        const int spawned = posix_spawn(&child, exe.c_str(), &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        ASSERT_EQ(spawned, 0);
        auto next = [&ready] {
            pollfd wait{ready[0], POLLIN, 0};
            char signal = 0;
            return ::poll(&wait, 1, 30'000) == 1 && ::read(ready[0], &signal, 1) == 1 ? signal : '\0';
        };
        const bool isReady = next() == 'R';
        const auto readyAt = std::chrono::steady_clock::now();
        const bool saved = isReady && next() == 'S';
        if (saved) {
            const std::chrono::duration<double> oneSave = std::chrono::steady_clock::now() - readyAt;
            std::this_thread::sleep_for(oneSave * delayShare(random));
        }
        ::kill(child, SIGKILL);
        ::close(ready[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(isReady) << "the child did not start within 30 s in round " << round;
        ASSERT_TRUE(saved) << "the child did not save within 30 s in round " << round;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in round " << round;
        killedMidRun += WTERMSIG(status) == SIGKILL;

        // A kill after the journal was written and before it was removed fell inside a save.
        cutInsideASave +=
            storage->Read(SaveSetStorage::JOURNAL_PREFIX, SaveSetStorage::JOURNAL_KEY).has_value();
        dv::LogCapture logs;
        Versions now;
        auto start = std::make_shared<SaveSetStorage>(storage);
        start->Recover();
        auto load = [&](const char* inPrefix, const char* inKey) {
            return SecureStore(inPrefix, keys, start).Get(inKey, Json());
        };
        if (Json f = load("FACILITY_DATA", "facility_list"); f.is_object()) {
            long shaftGold = 0;
            if (f.contains("1_1_1")) shaftGold = std::stol(f["1_1_1"]["Gold"]["value"].get<std::string>());
            now.Facilities = static_cast<long>(f.size()) * 1'000'000 + shaftGold;
        }
        if (Json f = load("FOREMAN_DATA", "foreman_list"); f.is_object())
            now.Foremen =
                f.contains("1_1_1") ? static_cast<long>(f["1_1_1"]["LastDeactivationTime"].get<double>()) : 0;
        if (Json u = load("USER_DATA", "user_data"); u.is_object())
            now.User = std::stol(u["Gold"]["value"].get<std::string>());
        if (Json t = load("TUTORIAL_DATA", "tutorial_data"); t.is_object())
            now.Tutorial = t.value("IsShaftTouch", false) ? 1 : 0;
        if (Json p = load("GAME_PROGRESS", "game_progress"); p.is_object())
            now.Progress = p.contains("GemMatch") ? p["GemMatch"].value("Saves", 0L) : 0;

        ASSERT_TRUE(logs.Texts(dv::ELogLevel::Error).empty())
            << "round " << round << ": " << logs.Texts(dv::ELogLevel::Error).front();
        ASSERT_GE(now.Facilities, last.Facilities) << "round " << round;
        ASSERT_GE(now.Foremen, last.Foremen) << "round " << round;
        ASSERT_GE(now.User, last.User) << "round " << round;
        ASSERT_GE(now.Progress, last.Progress) << "round " << round;
        // Save n holds gold n, n saves counted, a foreman time of n, the shaft tutorial flag of
        // an odd n, and n shafts up to 30, then shaft 1's gold beyond.
        const long save = now.User;
        EXPECT_EQ(now.Progress, save) << "round " << round;
        EXPECT_EQ(now.Foremen, save) << "round " << round;
        EXPECT_EQ(now.Tutorial, save % 2) << "round " << round;
        EXPECT_EQ(now.Facilities, save <= 30 ? save * 1'000'000 : 30'000'000 + save - 30)
            << "round " << round;
        // A store written once stays: a kill never takes a save away.
        roundsThatSaved += now.User > last.User;
        last = now;
    }
    EXPECT_EQ(killedMidRun, KILLS);
    // The children really saved in many rounds, and some kills fell inside a save.
    EXPECT_GT(roundsThatSaved, KILLS / 4);
    EXPECT_GT(cutInsideASave, 0);
    std::printf("[ save crash ] %d kills, %d rounds saved, %d cut inside a save, %ld saves begun\n", KILLS,
                roundsThatSaved, cutInsideASave, last.User);
}

}  // namespace
}  // namespace deepvein
