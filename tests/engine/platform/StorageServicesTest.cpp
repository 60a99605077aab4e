// The file and preference services belong to the running engine: what one engine
// was given goes with it, and the next starts without.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/native/NativeFileSystem.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh directory under Root, so a preferences.json written by one test is
// never what another reads.
class StorageServicesTest : public ::testing::Test {
protected:
    StorageServicesTest() {
        std::string pattern = (fs::temp_directory_path() / "deepvein-services-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, which is why pattern is a writable string; Root
        // is taken only afterwards, once it holds the real name.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Root = pattern;
    }
    ~StorageServicesTest() override {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor, which would end the whole test run.
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    std::string Root;
};

TEST_F(StorageServicesTest, ADroppedEngineTakesItsServicesAndTheNextStartsWithout) {
    // Weak pointers watch the services without keeping them alive. The local shared pointers die
    // with the block, so expiry below means the engine let go too.
    std::weak_ptr<IFileSystem> firstFiles;
    std::weak_ptr<IPreferences> firstPreferences;
    {
        Engine first;
        auto files = std::make_shared<NativeFileSystem>(false);
        auto preferences = std::make_shared<NativePreferences>(files, Root, "preferences.json");
        FileSystem::Set(files);
        Preferences::Set(preferences);
        firstFiles = files;
        firstPreferences = preferences;
        EXPECT_EQ(&FileSystem::Get(), files.get());
        EXPECT_EQ(&Preferences::Get(), preferences.get());
        // Set but not saved: the second store opens the same Root and file name, so finding this
        // key there would mean it had leaked across engines or reached the disk.
        Preferences::Get().SetString("token", "of the first run");
    }
    EXPECT_TRUE(firstFiles.expired()) << "the first engine's file service outlived it";
    EXPECT_TRUE(firstPreferences.expired()) << "the first engine's preference store outlived it";
    EXPECT_FALSE(FileSystem::IsSet());
    EXPECT_FALSE(Preferences::IsSet());

    Engine second;
    EXPECT_FALSE(FileSystem::IsSet());
    EXPECT_FALSE(Preferences::IsSet());
    EXPECT_THROW(FileSystem::Get(), FileSystemError);
    EXPECT_THROW(Preferences::Get(), PreferencesError);

    auto files = std::make_shared<NativeFileSystem>(false);
    FileSystem::Set(files);
    Preferences::Set(std::make_shared<NativePreferences>(files, Root, "preferences.json"));
    EXPECT_EQ(&FileSystem::Get(), files.get());
    EXPECT_FALSE(Preferences::Get().HasKey("token")) << "an unsaved entry of the first run came back";

    // Setting null takes a service out while its engine is still running.
    FileSystem::Set(nullptr);
    Preferences::Set(nullptr);
    EXPECT_FALSE(FileSystem::IsSet());
    EXPECT_FALSE(Preferences::IsSet());
}

TEST_F(StorageServicesTest, WithoutAnEngineNothingCanBeInstalledOrReached) {
    auto files = std::make_shared<NativeFileSystem>(false);
    // A try block rather than EXPECT_THROW, because the message is checked as well. ADD_FAILURE is
    // reached only when nothing was thrown.
    try {
        FileSystem::Set(files);
        ADD_FAILURE() << "a file service was installed with no engine to hold it";
    } catch (const FileSystemError& e) {
        EXPECT_NE(std::string(e.what()).find("no engine"), std::string::npos) << e.what();
    }
    try {
        Preferences::Set(std::make_shared<NativePreferences>(files, Root, "preferences.json"));
        ADD_FAILURE() << "a preference store was installed with no engine to hold it";
    } catch (const PreferencesError& e) {
        EXPECT_NE(std::string(e.what()).find("no engine"), std::string::npos) << e.what();
    }
    // The refused preference store held a copy of files too; it is gone by now, leaving the local
    // pointer as the one owner.
    EXPECT_EQ(files.use_count(), 1) << "something kept the service it refused";
    EXPECT_THROW(FileSystem::Get(), FileSystemError);
    EXPECT_THROW(Preferences::Get(), PreferencesError);
    // Removing what is not there is no error: cleanup after an engine has gone still works.
    EXPECT_NO_THROW(FileSystem::Set(nullptr));
    EXPECT_NO_THROW(Preferences::Set(nullptr));
}

}  // namespace
}  // namespace dv
