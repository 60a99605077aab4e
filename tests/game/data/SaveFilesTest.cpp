// The files of a data folder: readable by a reader that knows only the stored layout,
// the key rule and the master key, and damaged files load as defaults and get replaced.
#include <gtest/gtest.h>
#include <mbedtls/aes.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/game/data/GameDataFacadeTest.h"

namespace deepvein {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector rather than an error, which
// DecryptWithMbedtls then answers with its bad size text.
std::vector<unsigned char> ReadAll(const fs::path& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating first matters for the damage cases: shorter data must not keep a tail of the old
// file, and empty data must leave a file of zero bytes.
void WriteAll(const fs::path& inPath, const std::vector<unsigned char>& inData) {
    std::ofstream out(inPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(inData.data()), static_cast<std::streamsize>(inData.size()));
}

// The reader a support tool would write: file name → key → PBKDF2 → AES-CBC → text.
std::string DecryptWithMbedtls(const fs::path& inFile, const std::string& inPrefix,
                               const std::string& inMasterKey) {
    const auto data = ReadAll(inFile);
    // The smallest readable file is 32 bytes: a 16 byte IV and one cipher block, since padding
    // fills a block even for empty text. The first test also keeps data.size() - 16 from wrapping
    // below zero. A file of 47 bytes fails the second test, as 31 % 16 is 15.
    if (data.size() < 32 || (data.size() - 16) % 16 != 0) return "(bad size)";
    unsigned char key[32];
    mbedtls_md_context_t md;
    mbedtls_md_init(&md);
    // The last argument 1 sets up the HMAC state that PBKDF2 runs on; with 0 the derivation could
    // not work.
    mbedtls_md_setup(&md, mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), 1);
    // The store's prefix is the salt, so one master key gives every store its own key. The 10000
    // rounds and the 32 byte length are part of the stored layout: another value here derives
    // another key.
    mbedtls_pkcs5_pbkdf2_hmac(&md, reinterpret_cast<const unsigned char*>(inMasterKey.data()),
                              inMasterKey.size(), reinterpret_cast<const unsigned char*>(inPrefix.data()),
                              inPrefix.size(), 10000, 32, key);
    mbedtls_md_free(&md);
    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    mbedtls_aes_setkey_dec(&aes, key, 256);
    unsigned char iv[16];
    // The IV goes into a buffer of its own because mbedtls overwrites it while it decrypts, and
    // the file data is const.
    std::copy(data.begin(), data.begin() + 16, iv);
    std::vector<unsigned char> plain(data.size() - 16);
    mbedtls_aes_crypt_cbc(&aes, MBEDTLS_AES_DECRYPT, plain.size(), iv, data.data() + 16, plain.data());
    mbedtls_aes_free(&aes);
    // The last byte tells how many padding bytes to cut: a text of 5 bytes is stored with 11 bytes
    // of value 11. Only that byte is checked, so a wrong key still passes about one time in 16,
    // and callers must also test that the text is JSON.
    const unsigned pad = plain.back();
    if (pad < 1 || pad > 16) return "(bad padding)";
    return std::string(plain.begin(), plain.end() - pad);
}

class SaveFilesTest : public test::GameDataFacadeTest {
protected:
    // A folder with every store filled.
    void FillAndSave() {
        GameDataManager* facade = MakeFacade();
        facade->CollectGold(BigNumber("123456789"));
        // A token of digits only is the hard case: a store hands whole number texts at the top
        // level back as tagged BigNumber objects, and the user record must still end up with plain
        // text.
        facade->UpdateUserData([](LocalUserData& ioData) { ioData.AccessToken = "123456"; });
        auto shaft = facade->AddShaft(1);
        facade->CollectFacilityGold(shaft, BigNumber(42));
        facade->SaveForeman(std::make_shared<LocalUserFacilityForeman>(
            1, FacilityType::Shaft, 1, EForemanRank::Senior, EForemanBoostType::LoadExpansion, 2));
        facade->GetTutorialData().IsWarehouseTouch = true;
        facade->SetHighScore(GameType::OreSort, 12);
        facade->ForceSave();
    }
};

TEST_F(SaveFilesTest, AnIndependentReaderDecryptsEveryStoreFile) {
    FillAndSave();
    // Each file is paired with the prefix that salts its key, so a wrong pairing would not
    // decrypt.
    const std::pair<const char*, const char*> stores[] = {
        {"ZmFjaWxpdHlfbGlzdA==.dat", "FACILITY_DATA"},
        {"Zm9yZW1hbl9saXN0.dat", "FOREMAN_DATA"},
        {"dXNlcl9kYXRh.dat", "USER_DATA"},
        {"dHV0b3JpYWxfZGF0YQ==.dat", "TUTORIAL_DATA"},
        {"Z2FtZV9wcm9ncmVzcw==.dat", "GAME_PROGRESS"},
    };
    std::map<std::string, Json> texts;
    for (const auto& [file, prefix] : stores) {
        const std::string text = DecryptWithMbedtls(fs::path(Folder.Path) / file, prefix, "TiRom");
        // The assertion has to come before the parse, which throws on bad text. The reader's own
        // failure texts are not JSON either, so they stop here and show in the message.
        ASSERT_TRUE(Json::accept(text)) << file << ": " << text;
        EXPECT_EQ(text.find('\n'), std::string::npos) << "compact JSON";
        texts[prefix] = Json::parse(text);
    }
    EXPECT_EQ(texts["USER_DATA"]["Gold"], (Json{{"_type", "BigNumber"}, {"value", "123456789"}}));
    EXPECT_EQ(texts["USER_DATA"]["AccessToken"], "123456");
    EXPECT_EQ(texts["FACILITY_DATA"]["1_1_1"]["Gold"]["value"], "42");
    EXPECT_EQ(texts["FOREMAN_DATA"]["1_1_1"]["Rank"], 1);
    EXPECT_EQ(texts["TUTORIAL_DATA"]["IsWarehouseTouch"], true);
    EXPECT_EQ(texts["GAME_PROGRESS"]["OreSort"]["HighScore"], 12);
    // Another master key cannot read them.
    EXPECT_FALSE(
        Json::accept(DecryptWithMbedtls(fs::path(Folder.Path) / "dXNlcl9kYXRh.dat", "USER_DATA", "TiRoM")));

    // The game reads back what it wrote, a digit-only token included.
    GameDataManager* next = NextStartFacade();
    EXPECT_EQ(next->GetUserData().AccessToken, "123456");
    EXPECT_EQ(next->GetCurrentGold(), BigNumber("123456789"));
}

TEST_F(SaveFilesTest, DamagedFilesLoadAsDefaultsAndTheNextSaveReplacesThem) {
    FillAndSave();
    const fs::path userFile = fs::path(Folder.Path) / "dXNlcl9kYXRh.dat";
    // Kept to put the full user record back after each case.
    const auto good = ReadAll(userFile);
    const auto foreign = [&] {
        // A valid file of the same store, written under another master key.
        test::MemoryStorage other;
        // The storage lives on the stack, so the shared pointer gets a deleter that does nothing.
        // The lambda returns a copy of the bytes, which outlives it.
        SecureStore store("USER_DATA", std::make_shared<DefaultEncryptionKeyProvider>("Other"),
                          std::shared_ptr<IStorageStrategy>(&other, [](IStorageStrategy*) {}));
        store.Set("user_data", Json{{"Gold", "5"}});
        store.SaveChanges();
        return other.Entries.at("USER_DATA/user_data");
    }();
    auto flipped = good;
    // In CBC one changed cipher bit garbles its whole block and flips one bit in the next one.
    flipped[good.size() / 2] ^= 0x40;
    struct Case {
        const char* Name;
        std::vector<unsigned char> Data;
    };
    const Case cases[] = {
        {"truncated", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"flipped byte", flipped},
        {"ten bytes", std::vector<unsigned char>(10, 0x11)},
        {"zero bytes", {}},
        {"other master key", {foreign.begin(), foreign.end()}},
    };
    for (const auto& c : cases) {
        WriteAll(userFile, c.Data);
        // Cleared for every case, so that the error expected below comes from this start and not
        // from an earlier case.
        Logs.Clear();
        GameDataManager* facade = NextStartFacade();
        // The user record falls back to the new player; the other stores load untouched.
        EXPECT_EQ(facade->GetCurrentGold(), BigNumber(0)) << c.Name;
        EXPECT_FLOAT_EQ(facade->GetUserData().BgmVolume, 1.0f) << c.Name;
        EXPECT_EQ(facade->GetFacility(1)->Gold, BigNumber(42)) << c.Name;
        EXPECT_TRUE(facade->GetTutorialData().IsWarehouseTouch) << c.Name;
        EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Failed to get data for key user_data: ")) << c.Name;
        EXPECT_EQ(ReadAll(userFile), c.Data) << c.Name << ": loading leaves the file as it is";

        // The game goes on, and its next save replaces the damaged file.
        facade->CollectGold(BigNumber(3));
        facade->ForceSave();
        // 3 is the new player's 0 plus the 3 just collected; 123456792 would mean that the old
        // record had come back from somewhere.
        EXPECT_EQ(Stored("USER_DATA", "user_data")["Gold"]["value"], "3") << c.Name;
        WriteAll(userFile, good);
    }
}

}  // namespace
}  // namespace deepvein
