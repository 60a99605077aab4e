/*
 * Drives file, folder and preference storage against the real disk. The fixture gives each test a
 * fresh directory under the system's temporary folder and deletes it afterwards, so tests share no
 * files. Failures are provoked by putting a folder where a file is needed, or a file where a
 * folder is needed. The preference tests open several stores on one file to tell what is in memory
 * from what was saved.
 */
#include "engine/platform/native/NativeFileSystem.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::string_view inText) {
    return {inText.begin(), inText.end()};
}

class NativeFileSystemTest : public ::testing::Test {
protected:
    NativeFileSystemTest() {
        std::string pattern = (fs::temp_directory_path() / "deepvein-fs-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so the pattern must be a writable string and must
        // end in them. Root is taken only after the call.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Root = pattern;
    }
    ~NativeFileSystemTest() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        fs::remove_all(Root, ec);
    }
    std::string Root;
    NativeFileSystem Files;
    LogCapture Logs;
};

TEST_F(NativeFileSystemTest, AtomicWritesReplaceWholeFilesAndLeaveNoTemporary) {
    const std::string folder = Root + "/a/b";
    EXPECT_FALSE(Files.Read(folder, "save.dat").has_value());
    Files.WriteAtomic(folder, "save.dat", Bytes("a long first version"));
    // The second text is shorter, 2 bytes after 20, so a tail left from the first would show in
    // the comparison.
    Files.WriteAtomic(folder, "save.dat", Bytes("v2"));
    EXPECT_EQ(Files.Read(folder, "save.dat"), Bytes("v2"));
    Files.WriteAtomic(folder, "empty.dat", {});
    // An empty file still reads as a value of zero bytes, unlike the absent file above, which
    // gives no value.
    EXPECT_EQ(Files.Read(folder, "empty.dat"), Bytes(""));
    // The whole listing is compared, so a leftover temporary would fail here. Names come sorted,
    // not in the order written.
    EXPECT_EQ(Files.List(folder), (std::vector<std::string>{"empty.dat", "save.dat"}));
    EXPECT_TRUE(Files.Exists(folder, "save.dat"));
    EXPECT_EQ(Files.PathOf(folder, "save.dat"), folder + "/save.dat");

    Files.Delete(folder, "save.dat");
    Files.Delete(folder, "save.dat");
    EXPECT_FALSE(Files.Exists(folder, "save.dat"));
    EXPECT_TRUE(Files.List(Root + "/missing").empty());
}

TEST_F(NativeFileSystemTest, FoldersAreDeletedOnlyWithTheirContentsWhenAsked) {
    const std::string folder = Root + "/cache";
    EXPECT_FALSE(Files.FolderExists(folder));
    Files.WriteAtomic(folder + "/inner", "pack.dat", Bytes("x"));
    EXPECT_TRUE(Files.FolderExists(folder));
    EXPECT_FALSE(Files.FolderExists(folder + "/inner/pack.dat")) << "a file is not a folder";
    EXPECT_THROW(Files.DeleteFolder(folder, false), FileSystemError) << "not empty";
    EXPECT_TRUE(Files.Exists(folder + "/inner", "pack.dat"));
    Files.DeleteFolder(folder, true);
    EXPECT_FALSE(Files.FolderExists(folder));
    Files.DeleteFolder(folder, true);  // already gone: no error
    Files.CreateFolder(folder);
    Files.DeleteFolder(folder, false);
    EXPECT_FALSE(Files.FolderExists(folder));
}

TEST_F(NativeFileSystemTest, FailuresThrowAndKeepTheOldContents) {
    Files.WriteAtomic(Root, "save.dat", Bytes("old"));
    // A folder holding the temporary's name makes the write fail before save.dat is touched. This
    // ties the test to that naming.
    fs::create_directory(Root + "/.save.dat.tmp");
    EXPECT_THROW(Files.WriteAtomic(Root, "save.dat", Bytes("new")), FileSystemError);
    EXPECT_EQ(Files.Read(Root, "save.dat"), Bytes("old"));

    fs::create_directory(Root + "/folder.dat");
    EXPECT_THROW(Files.Read(Root, "folder.dat"), FileSystemError);
    EXPECT_FALSE(Files.Exists(Root, "folder.dat")) << "a folder is not a file";
    std::ofstream(Root + "/plain") << "x";
    EXPECT_THROW(Files.CreateFolder(Root + "/plain/sub"), FileSystemError);
}

TEST_F(NativeFileSystemTest, PreferencesKeepTheirEntriesAcrossRunsOnlyAfterSave) {
    auto files = std::make_shared<NativeFileSystem>(false);
    {
        NativePreferences preferences(files, Root, "preferences.json");
        preferences.SetString("b", "2");
        preferences.SetString("a", "1");
        preferences.SetString("b", "3");
        preferences.SetString("gone", "x");
        preferences.DeleteKey("gone");
        // Setting b again changes its value but keeps its first place, and the deleted key leaves
        // no entry.
        EXPECT_EQ(preferences.Keys(), (std::vector<std::string>{"b", "a"}));
        EXPECT_EQ(NativePreferences(files, Root, "preferences.json").Keys().size(), 0u)
            << "nothing before Save";
        preferences.Save();
    }
    NativePreferences next(files, Root, "preferences.json");
    EXPECT_EQ(next.GetString("b"), "3");
    EXPECT_EQ(next.GetString("a"), "1");
    EXPECT_FALSE(next.HasKey("gone"));
    next.DeleteAll();
    EXPECT_TRUE(next.Keys().empty());

    // A store whose folder cannot be made reports the failed flush.
    std::ofstream(Root + "/blocked") << "x";
    NativePreferences blocked(files, Root + "/blocked/sub", "preferences.json");
    blocked.SetString("k", "v");
    EXPECT_THROW(blocked.Save(), PreferencesError);
}

}  // namespace
}  // namespace dv
