// The data folder fails under the facade: full, read-only, gone, or a store file turned into a
// folder. A save into the fault is logged and counted and never leaves anything worse than the last
// good save; once the fault is gone the next save writes every store.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/data/SaveSetStorage.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein::test {
namespace {

namespace fs = std::filesystem;

// What a next start reads: the stores over a save set that finishes any journal first.
struct Loaded {
    long Gold = -1;
    std::size_t Facilities = 0;
};

Loaded LoadAsAStartWould(const std::string& inFolder) {
    auto keys = std::make_shared<DefaultEncryptionKeyProvider>("TiRom");
    auto start = std::make_shared<SaveSetStorage>(std::make_shared<FileSystemStorage>(inFolder));
    start->Recover();
    Loaded loaded;
    if (Json u = SecureStore("USER_DATA", keys, start).Get("user_data", Json()); u.is_object())
        loaded.Gold = std::stol(u["Gold"]["value"].get<std::string>());
    if (Json f = SecureStore("FACILITY_DATA", keys, start).Get("facility_list", Json()); f.is_object())
        loaded.Facilities = f.size();
    return loaded;
}

// A data folder with a fault that can be put in and taken out again.
struct FaultCase {
    const char* Name;
    bool NeedsOwnFileSystem;  // a small tmpfs mounted on the folder (root only)
    bool SaveFails;           // whether a save into the fault must fail
    std::function<void(const std::string&)> Apply;
    std::function<void(const std::string&)> Remove;
};

void Remount(const std::string& inFolder, unsigned long inFlags) {
    ASSERT_EQ(::mount("tmpfs", inFolder.c_str(), "tmpfs", MS_REMOUNT | inFlags, "size=256k"), 0)
        << std::strerror(errno);
}

const char* USER_FILE = "dXNlcl9kYXRh.dat";

std::vector<FaultCase> FaultCases() {
    const bool isRoot = ::geteuid() == 0;
    return {
        {"full disk", true, true,
         [](const std::string& inFolder) {
             // Fills the folder's file system to the last byte.
             std::ofstream filler(fs::path(inFolder) / "filler", std::ios::binary);
             const std::string block(4096, 'x');
             while (filler.write(block.data(), block.size())) {
             }
         },
         [](const std::string& inFolder) { fs::remove(fs::path(inFolder) / "filler"); }},
        // Root writes past permissions, so there the folder is a file system mounted read-only.
        {"read-only folder", isRoot, true,
         [isRoot](const std::string& inFolder) {
             if (isRoot)
                 Remount(inFolder, MS_RDONLY);
             else
                 fs::permissions(inFolder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [isRoot](const std::string& inFolder) {
             if (isRoot)
                 Remount(inFolder, 0);
             else
                 fs::permissions(inFolder, fs::perms::owner_all);
         }},
        // The save makes the folder again and writes every store into it.
        {"folder gone between saves", false, false,
         [](const std::string& inFolder) { fs::remove_all(inFolder); }, [](const std::string&) {}},
        {"store file replaced by a folder", false, true,
         [](const std::string& inFolder) {
             fs::remove(fs::path(inFolder) / USER_FILE);
             fs::create_directory(fs::path(inFolder) / USER_FILE);
         },
         [](const std::string& inFolder) { fs::remove(fs::path(inFolder) / USER_FILE); }},
    };
}

class StorageFaultsTest : public GameDataFacadeTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    ~StorageFaultsTest() override {
        if (_mounted) ::umount2(Folder.Path.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::permissions(Folder.Path, fs::perms::owner_all, ignored);
    }
    /// False when this machine lets no one mount (a container without the right to): the case
    /// is skipped then, not failed.
    bool MountSmallFileSystem() {
        if (::mount("tmpfs", Folder.Path.c_str(), "tmpfs", 0, "size=256k") != 0) return false;
        _mounted = true;
        return true;
    }

private:
    bool _mounted = false;
};

TEST_P(StorageFaultsTest, ASaveIntoTheFaultLosesNothingAndTheNextGoodSaveWritesEverything) {
    const FaultCase& c = GetParam();
    if (c.NeedsOwnFileSystem) {
        if (::geteuid() != 0) GTEST_SKIP() << c.Name << " needs root to mount a small file system; skipped";
        if (!MountSmallFileSystem())
            GTEST_SKIP() << c.Name << ": this machine refuses to mount a small file system ("
                         << std::strerror(errno) << "); skipped";
    }
    GameDataManager* facade = MakeFacade();
    facade->CollectGold(BigNumber(100));
    facade->AddShaft(1);
    facade->ForceSave();
    ASSERT_EQ(facade->FailedSaves(), 0);
    const Loaded good = LoadAsAStartWould(Folder.Path);
    ASSERT_EQ(good.Gold, 100);

    c.Apply(Folder.Path);
    Logs.Clear();
    facade->CollectGold(BigNumber(50));
    facade->AddShaft(1);
    facade->ForceSave();
    EXPECT_EQ(facade->FailedSaves(), c.SaveFails ? 1 : 0);
    EXPECT_EQ(Logs.Contains(dv::ELogLevel::Error, "[GameDataManager] Error in SaveAllData: "), c.SaveFails);
    // Whole saves only: the good one, or the new one with every store.
    const Loaded during = LoadAsAStartWould(Folder.Path);
    if (c.SaveFails) {
        EXPECT_TRUE((during.Gold == 100 && during.Facilities == good.Facilities) ||
                    (during.Gold == 150 && during.Facilities == good.Facilities + 1))
            << "gold " << during.Gold << " with " << during.Facilities << " facilities";
    } else {
        EXPECT_EQ(during.Gold, 150);
        EXPECT_EQ(during.Facilities, good.Facilities + 1);
    }

    c.Remove(Folder.Path);
    facade->CollectGold(BigNumber(25));
    const std::size_t shafts = facade->GetAllShafts(1).size();
    facade->ForceSave();
    EXPECT_EQ(facade->CompletedSaves(), c.SaveFails ? 2 : 3);

    GameDataManager* next = NextStartFacade();
    EXPECT_EQ(next->GetCurrentGold(), BigNumber(175));
    EXPECT_EQ(next->GetAllShafts(1).size(), shafts);
    EXPECT_EQ(LoadAsAStartWould(Folder.Path).Facilities, good.Facilities + 1);
    // Nothing of the fault is left behind: no journal, no half-written temporary.
    for (const auto& entry : fs::directory_iterator(Folder.Path)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with(".tmp") || name == "c2F2ZV9zZXQ=.dat") << name << " was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StorageFaultsTest, ::testing::ValuesIn(FaultCases()),
                         [](const ::testing::TestParamInfo<FaultCase>& inInfo) {
                             std::string name = inInfo.param.Name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace deepvein::test
