/*
 * Tests the two places where a SecureStore can keep its bytes, files and preference entries, using
 * real files in a scratch folder. The fixture creates an engine, lets the folder install its
 * services there and captures the log, because a failed read is logged and gives no value instead
 * of throwing. Some tests call a storage directly, while others go through SecureStore to include
 * encryption and defaults. A restart is imitated with a new preference store over the same file.
 */
#include "game/data/FileSystemStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/PreferencesStorage.h"
#include "game/data/SecureStore.h"
#include "tests/game/data/DataTestSupport.h"

namespace deepvein {
namespace {

namespace fs = std::filesystem;

// Copies the characters into a buffer of its own, so the result does not depend on the viewed text
// staying alive.
dv::Bytes Data(std::string_view inText) {
    auto span = dv::Crypto::AsBytes(inText);
    return {span.begin(), span.end()};
}

class FileSystemStorageTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The folder installs its services
    // into a running engine and removes them in its destructor, so the engine must come first.
    dv::Engine TheEngine;  // holds the folder's services
    test::ScratchDataFolder Folder;
    dv::LogCapture Logs;
};

TEST_F(FileSystemStorageTest, FileNamesAreUrlSafeBase64OfTheKey) {
    // A slash would split the path, so it becomes an underscore, and plus becomes minus. Padding
    // stays: facility_list has 13 bytes, one more than four groups of three, and therefore ends in
    // "==".
    const std::pair<std::string, std::string> cases[] = {
        {"user_data", "dXNlcl9kYXRh.dat"},
        {"facility_list", "ZmFjaWxpdHlfbGlzdA==.dat"},
        {"foreman_list", "Zm9yZW1hbl9saXN0.dat"},
        {"tutorial_data", "dHV0b3JpYWxfZGF0YQ==.dat"},
        {"game_progress", "Z2FtZV9wcm9ncmVzcw==.dat"},
        {"???", "Pz8_.dat"},  // Base64 "Pz8/"
        {"?>>", "Pz4-.dat"},  // Base64 "Pz4+"
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(FileSystemStorage::FileNameOf(key), name) << key;
}

TEST_F(FileSystemStorageTest, WritesReadsAndDeletesWholeFilesWithoutLeftovers) {
    const std::string base = Folder.Path + "/nested/saves";
    FileSystemStorage storage(base);
    EXPECT_TRUE(fs::is_directory(base)) << "the constructor creates the folder";
    EXPECT_FALSE(storage.Read("USER_DATA", "user_data").has_value());

    // The longer text goes first, so old bytes left behind by the shorter write would show up in
    // the comparison.
    storage.Write("USER_DATA", "user_data", Data("first, longer contents"));
    storage.Write("USER_DATA", "user_data", Data("second"));
    EXPECT_EQ(storage.Read("USER_DATA", "user_data"), Data("second"));
    EXPECT_EQ(dv::FileSystem::Get().List(base), std::vector<std::string>{"dXNlcl9kYXRh.dat"})
        << "no temporary file is left behind";

    storage.Delete("USER_DATA", "user_data");
    EXPECT_FALSE(storage.Read("USER_DATA", "user_data").has_value());
    storage.Delete("USER_DATA", "user_data");  // deleting a missing file is fine
}

TEST_F(FileSystemStorageTest, AnUnreadableFileIsReportedAndReadsAsNone) {
    FileSystemStorage storage(Folder.Path);
    // A folder cannot be read as a file even by root, whom permission bits would not stop.
    fs::create_directories(Folder.File("dXNlcl9kYXRh.dat"));  // a folder where the file should be
    EXPECT_FALSE(storage.Read("USER_DATA", "user_data").has_value());
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error,
                              "Failed to read file at " + Folder.File("dXNlcl9kYXRh.dat") + ": "));
}

// A store file larger than any record can be is damaged: refused unread (a sparse
// gigabyte costs no memory and no time), and the next save replaces it.
TEST_F(FileSystemStorageTest, AStoreFileAboveTheCapIsRefusedWithoutReadingIt) {
    FileSystemStorage storage(Folder.Path);
    const fs::path file = fs::path(Folder.Path) / FileSystemStorage::FileNameOf("user_data");
    const std::uint64_t cap = FileSystemStorage::MAX_FILE_BYTES;
    // A gigabyte is far above the cap, and cap + 1 is the smallest size that must be refused.
    for (const std::uint64_t size : {std::uint64_t(1) << 30, cap + 1}) {
        Logs.Clear();
        { std::ofstream(file, std::ios::binary).put('x'); }
        fs::resize_file(file, size);
        EXPECT_EQ(storage.Read("USER_DATA", "user_data"), std::nullopt) << size;
        EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Failed to read file at " + file.string() + ": " +
                                                            file.string() + " holds " + std::to_string(size) +
                                                            " bytes, more than " + std::to_string(cap)))
            << size;
        EXPECT_EQ(fs::file_size(file), size) << "reading leaves the file as it is";
    }

    // At the cap the file is still read (and then fails to decrypt like any damaged file).
    fs::resize_file(file, cap);
    const auto atCap = storage.Read("USER_DATA", "user_data");
    ASSERT_TRUE(atCap.has_value());
    EXPECT_EQ(atCap->size(), cap);

    fs::resize_file(file, std::uint64_t(1) << 30);
    SecureStore store("USER_DATA", std::make_shared<DefaultEncryptionKeyProvider>("TiRom"),
                      std::make_shared<FileSystemStorage>(Folder.Path));
    // The refused file counts as no entry, so the store hands back the default passed to Get.
    EXPECT_EQ(store.Get("user_data", SecureStore::Json{{"fresh", true}}),
              (SecureStore::Json{{"fresh", true}}));
    store.Set("user_data", SecureStore::Json{{"Name", "Ann"}});
    store.SaveChanges();
    // The small size shows that the file was replaced as a whole, not overwritten at its start
    // with the rest left in place.
    EXPECT_LT(fs::file_size(file), 1024u);
}

TEST_F(FileSystemStorageTest, AFailedReplaceKeepsTheOldFile) {
    FileSystemStorage storage(Folder.Path);
    storage.Write("USER_DATA", "user_data", Data("old save"));
    // The temporary name is taken by a folder, so the write cannot even start.
    fs::create_directories(Folder.File(".dXNlcl9kYXRh.dat.tmp"));
    // Unlike a failed read, a failed write throws, so the caller learns that nothing was saved.
    EXPECT_THROW(storage.Write("USER_DATA", "user_data", Data("new save")), dv::FileSystemError);
    EXPECT_EQ(storage.Read("USER_DATA", "user_data"), Data("old save"));
}

TEST_F(FileSystemStorageTest, ClearRemovesOnlyTheFilesOfItsPrefix) {
    FileSystemStorage storage(Folder.Path);
    storage.Write("USER_DATA", "user_data", Data("u"));
    storage.Write("TUTORIAL_DATA", "tutorial_data", Data("t"));
    // FileNameOf takes only the key and both files share one folder, so the name alone does not
    // show the prefix that Clear has to respect.
    storage.Clear("USER_DATA");
    EXPECT_FALSE(storage.Read("USER_DATA", "user_data").has_value());
    EXPECT_EQ(storage.Read("TUTORIAL_DATA", "tutorial_data"), Data("t"));
}

TEST_F(FileSystemStorageTest, AStoreFileHoldsIvThenCipherOfTheCompactJson) {
    auto keys = std::make_shared<DefaultEncryptionKeyProvider>("TiRom");
    SecureStore store("USER_DATA", keys, std::make_shared<FileSystemStorage>(Folder.Path));
    store.Set("user_data", SecureStore::Json{{"Name", "Ann"}, {"Locale", "ko"}});
    store.SaveChanges();

    std::ifstream in(Folder.File("dXNlcl9kYXRh.dat"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const dv::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The JSON is 28 bytes long and is padded to 32, two AES blocks, after an IV of 16 bytes.
    ASSERT_EQ(file.size(), 16u + 32u);
    // Decrypts by hand, without SecureStore, so a change to the layout on disk fails here even if
    // the store can still read its own files.
    const dv::Bytes plain =
        dv::Crypto::AesCbcDecrypt(keys->GetKey("USER_DATA"), dv::Bytes(file.begin(), file.begin() + 16),
                                  std::span<const std::uint8_t>(file).subspan(16));
    // Name stays ahead of Locale, so fields keep the order in which they were given; sorting would
    // swap them.
    EXPECT_EQ(dv::Crypto::ToText(plain), R"({"Name":"Ann","Locale":"ko"})");
}

// Shares the engine, folder and log capture, but lists its tests as a separate suite.
class PreferencesStorageTest : public FileSystemStorageTest {};

TEST_F(PreferencesStorageTest, EntriesAreBase64UnderPrefixAndKeyAndSurviveARestart) {
    PreferencesStorage storage;
    // Zero and values above 127 show that arbitrary bytes survive being kept as text.
    const dv::Bytes bytes = {0, 1, 2, 250, 251, 252};
    storage.Write("USER_DATA", "user_data", bytes);
    EXPECT_EQ(dv::Preferences::Get().GetString("USER_DATA_user_data"), dv::Crypto::Base64Encode(bytes));

    // The test does not call Save, so the write itself has to get the entry to disk. The resets
    // after Clear and Delete check the same for removals.
    Folder.ResetPreferences();  // what the next run loads from disk
    EXPECT_EQ(storage.Read("USER_DATA", "user_data"), bytes);
    EXPECT_FALSE(storage.Read("USER_DATA", "other").has_value());

    storage.Write("USER_DATA", "other", bytes);
    storage.Write("TUTORIAL_DATA", "tutorial_data", bytes);
    storage.Clear("USER_DATA");
    Folder.ResetPreferences();
    EXPECT_FALSE(storage.Read("USER_DATA", "user_data").has_value());
    EXPECT_FALSE(storage.Read("USER_DATA", "other").has_value());
    EXPECT_EQ(storage.Read("TUTORIAL_DATA", "tutorial_data"), bytes);
    storage.Delete("TUTORIAL_DATA", "tutorial_data");
    Folder.ResetPreferences();
    EXPECT_FALSE(storage.Read("TUTORIAL_DATA", "tutorial_data").has_value());
}

TEST_F(PreferencesStorageTest, BadBase64IsReportedAndReadsAsTheStoreDefault) {
    dv::Preferences::Get().SetString("USER_DATA_user_data", "not*base64");
    SecureStore store("USER_DATA", std::make_shared<DefaultEncryptionKeyProvider>("TiRom"),
                      std::make_shared<PreferencesStorage>());
    EXPECT_EQ(store.Get("user_data", SecureStore::Json{{"d", 1}}), (SecureStore::Json{{"d", 1}}));
    // The storage logs the bad text and returns no value, so SecureStore sees a missing entry and
    // adds no error of its own.
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Failed to decode data for key USER_DATA_user_data: "));
    EXPECT_FALSE(Logs.Contains(dv::ELogLevel::Error, "Failed to get data for key"));
}

TEST_F(PreferencesStorageTest, ADamagedPreferenceFileStartsEmpty) {
    // The text stops inside a string, like a file cut off halfway. The temporary stream closes at
    // the end of the statement, so the bytes are on disk before the next line loads them.
    std::ofstream(Folder.File("preferences.json")) << "{\"USER_DATA_user_data\": \"AAAA";
    Folder.ResetPreferences();
    EXPECT_TRUE(dv::Preferences::Get().Keys().empty());
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[NativePreferences] Failed to load "));
    // A damaged file must not block later saves: this one replaces it, and a third store reads the
    // value back.
    dv::Preferences::Get().SetString("a", "b");
    dv::Preferences::Get().Save();
    Folder.ResetPreferences();
    EXPECT_EQ(dv::Preferences::Get().GetString("a"), "b");
}

}  // namespace
}  // namespace deepvein
