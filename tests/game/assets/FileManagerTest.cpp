/*
 * Runs FileManager against a file service held in memory, so the tests can see how a full path is
 * split into folder and name and which bytes end up stored. The fixture installs the service in a
 * live engine and removes it afterwards. Tests act through FileManager's static methods, then look
 * straight into the fake's maps, or plant raw bytes there first to exercise the readers.
 */
#include "game/assets/FileManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"

namespace deepvein {
namespace {

// Files in memory, keyed by folder and name, so the path handling of FileManager shows.
class MemoryFileSystem final : public dv::IFileSystem {
public:
    std::string PathOf(const std::string& inFolder, const std::string& inName) const override {
        // The root already ends in a slash; without this case "top.txt" in "/" would become
        // "//top.txt".
        return inFolder == "/" ? "/" + inName : inFolder + "/" + inName;
    }
    std::optional<std::vector<std::uint8_t>> Read(const std::string& inFolder,
                                                  const std::string& inName) const override {
        auto it = Files.find({inFolder, inName});
        // A missing file is reported as an empty optional, not an exception, so the
        // FileSystemError that the tests expect has to be raised above this class.
        if (it == Files.end()) return std::nullopt;
        return it->second;
    }
    void WriteAtomic(const std::string& inFolder, const std::string& inName,
                     const std::vector<std::uint8_t>& inData) override {
        // Writing makes the folder exist as well, but only that exact name: a write to
        // "/save/slot" doesn't register "/save".
        Folders.insert(inFolder);
        Files[{inFolder, inName}] = inData;
    }
    bool Exists(const std::string& inFolder, const std::string& inName) const override {
        return Files.contains({inFolder, inName});
    }
    void Delete(const std::string& inFolder, const std::string& inName) override {
        Files.erase({inFolder, inName});
    }
    std::vector<std::string> List(const std::string& inFolder) const override {
        std::vector<std::string> names;
        // Only exact folder matches count, so files in subfolders are left out. Names come out
        // sorted, because the map is ordered by folder and then name.
        for (const auto& [key, data] : Files)
            if (key.first == inFolder) names.push_back(key.second);
        return names;
    }
    void CreateFolder(const std::string& inFolder) override { Folders.insert(inFolder); }
    bool FolderExists(const std::string& inFolder) const override { return Folders.contains(inFolder); }
    // Only the folder's entry goes; files stored under it stay in the map, and the recursive flag
    // has no effect.
    void DeleteFolder(const std::string& inFolder, bool /*inRecursive*/) override { Folders.erase(inFolder); }

    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> Files;
    std::set<std::string> Folders;
};

class FileManagerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the engine already exists when the service is
    // installed in it.
    FileManagerTest() : Files(std::make_shared<MemoryFileSystem>()) { dv::FileSystem::Set(Files); }
    // This body runs before the members are destroyed, so the service is taken out while the
    // engine is still alive.
    ~FileManagerTest() override { dv::FileSystem::Set(nullptr); }
    std::string Raw(const std::string& inFolder, const std::string& inName) {
        // Reads the stored bytes past FileManager, so a mark or line break that its readers would
        // strip still shows. A missing file throws from at() and fails the test.
        const auto& bytes = Files->Files.at({inFolder, inName});
        return {bytes.begin(), bytes.end()};
    }
    // The file service is the running engine's.
    dv::Engine TheEngine;
    // Shared with the file service, so the tests see the same maps that FileManager's calls
    // change.
    std::shared_ptr<MemoryFileSystem> Files;
};

TEST_F(FileManagerTest, FullPathsAddressTheFolderAndNameOfTheFileService) {
    FileManager::FileWriteAllBytes("/save/slot/a.dat", {1, 2, 3});
    EXPECT_TRUE(Files->Files.contains({"/save/slot", "a.dat"}));
    EXPECT_TRUE(FileManager::FileExists("/save/slot/a.dat"));
    // Read as a file path this is "slot" in "/save", and no such file was written, although the
    // folder exists.
    EXPECT_FALSE(FileManager::FileExists("/save/slot"));
    EXPECT_EQ(FileManager::FileReadAllBytes("/save/slot/a.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
    FileManager::FileWriteAllText("/top.txt", "x");
    EXPECT_TRUE(Files->Files.contains({"/", "top.txt"}));
    // The service lists bare names; the result must have the folder put back in front.
    EXPECT_EQ(FileManager::DirectoryGetFiles("/save/slot"), std::vector<std::string>{"/save/slot/a.dat"});
    EXPECT_TRUE(FileManager::DirectoryGetFiles("/empty").empty());
}

TEST_F(FileManagerTest, MissingFilesFailToReadButDeleteQuietly) {
    EXPECT_THROW(FileManager::FileReadAllBytes("/none/file"), dv::FileSystemError);
    EXPECT_THROW(FileManager::FileReadAllText("/none/file"), dv::FileSystemError);
    EXPECT_NO_THROW(FileManager::FileDelete("/none/file"));
    FileManager::DirectoryCreateDirectory("/made");
    EXPECT_NO_THROW(FileManager::DirectoryCreateDirectory("/made"));
}

TEST_F(FileManagerTest, TextIsUtf8WithoutByteOrderMarkAndLinesSplitOnEitherBreak) {
    FileManager::FileWriteAllText("/t/ko.txt", "광부");
    EXPECT_EQ(Raw("/t", "ko.txt"), "광부");
    // Three mark bytes, then "ore" ended by a two-byte break, an empty line, and "gold" with a
    // final break.
    Files->Files[{"/t", "bom.txt"}] = {0xEF, 0xBB, 0xBF, 'o', 'r', 'e', '\r',
                                       '\n', '\n', 'g',  'o', 'l', 'd', '\n'};
    // Reading as text drops the mark but leaves the breaks as they were.
    EXPECT_EQ(FileManager::FileReadAllText("/t/bom.txt"), "ore\r\n\ngold\n");
    // "\r\n" counts as one break, and the last break closes "gold" instead of opening a fourth,
    // empty line.
    EXPECT_EQ(FileManager::FileReadAllLines("/t/bom.txt"), (std::vector<std::string>{"ore", "", "gold"}));
    FileManager::FileWriteAllLines("/t/lines.txt", {"a", "", "b"});
    // Each line gets a break after it, the last included, which is why reading back gives three
    // lines again.
    EXPECT_EQ(Raw("/t", "lines.txt"), "a\n\nb\n");
    EXPECT_EQ(FileManager::FileReadAllLines("/t/lines.txt"), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(FileManagerTest, CopyReplacesTheTargetAndKeepsItWhenTheSourceIsMissing) {
    FileManager::FileWriteAllText("/a/src", "new");
    FileManager::FileWriteAllText("/b/dst", "old contents");
    FileManager::Copy("/a/src", "/b/dst");
    EXPECT_EQ(Raw("/b", "dst"), "new");
    EXPECT_THROW(FileManager::Copy("/a/missing", "/b/dst"), dv::FileSystemError);
    // A failed copy must not have emptied or removed the target on the way.
    EXPECT_EQ(Raw("/b", "dst"), "new");
}

TEST_F(FileManagerTest, WriteTextObjectWritesTheTextFormOfTheObject) {
    struct Amount {
        std::string ToString() const { return "1.5K"; }
    };
    FileManager::WriteTextObject("/o/amount", Amount{});
    // The ordered JSON type keeps insertion order, so "b" stays before "a" in the text.
    FileManager::WriteTextObject("/o/json", nlohmann::ordered_json{{"b", 1}, {"a", "광석"}});
    FileManager::WriteTextObject("/o/text", "plain");
    EXPECT_EQ(Raw("/o", "amount"), "1.5K");
    EXPECT_EQ(Raw("/o", "json"), "{\"b\":1,\"a\":\"광석\"}");
    EXPECT_EQ(Raw("/o", "text"), "plain");
}

TEST_F(FileManagerTest, FolderQuestionsGoToTheFileService) {
    EXPECT_FALSE(FileManager::DirectoryExists("/made"));
    FileManager::DirectoryCreateDirectory("/made");
    EXPECT_TRUE(FileManager::DirectoryExists("/made"));
    FileManager::DirectoryDelete("/made", true);
    EXPECT_FALSE(FileManager::DirectoryExists("/made"));
}

}  // namespace
}  // namespace deepvein
