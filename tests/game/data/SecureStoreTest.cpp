/*
 * Checks a store that keeps JSON objects in memory and writes them as an IV followed by AES-CBC
 * cipher text, and the provider that derives its keys. Values go in through Set, reach the storage
 * in SaveChanges, and are read back by a second store over the same storage, so that the first
 * store's cache cannot answer for it. The tests on the fixture share an in-memory storage, whose
 * entries they also inspect and replace directly, and a log capture for the error reports. The
 * last three tests cover key derivation, both on demand and ahead of use.
 */
#include "game/data/SecureStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/ArgumentNullError.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/FileSystemStorage.h"
#include "game/data/PreferencesStorage.h"
#include "tests/game/data/DataTestSupport.h"

namespace deepvein {
namespace {

using Json = SecureStore::Json;

// All stores of one test share the key provider, so a key is derived once and then served from its
// cache. The log capture lives as long as the test, so a loop over cases has to clear it itself.
class SecureStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<IEncryptionKeyProvider> Keys = std::make_shared<DefaultEncryptionKeyProvider>("TiRom");
    std::shared_ptr<test::MemoryStorage> Storage = std::make_shared<test::MemoryStorage>();
    dv::LogCapture Logs;

    // Each call gives a store with an empty cache, which has to go to the storage for its first
    // read.
    SecureStore MakeStore() { return SecureStore("USER_DATA", Keys, Storage); }
    // Refers to the live entry and throws if nothing was stored. A test that needs the bytes after
    // another save has to copy them.
    dv::Bytes& Stored() { return Storage->Entries.at("USER_DATA/user_data"); }
};

TEST_F(SecureStoreTest, WrittenValueReadsBackInANewStoreAndOnlyOnSave) {
    // Gold is given in its tagged form because a bare text 1500 at the top level would come back
    // tagged, and the comparison with the written value would fail.
    Json value = {{"Name", "Ann"}, {"Gold", {{"_type", "BigNumber"}, {"value", "1500"}}}, {"BgmVolume", 0.5}};
    SecureStore store = MakeStore();
    store.Set("user_data", value);
    EXPECT_TRUE(store.IsDirty("user_data"));
    EXPECT_TRUE(Storage->Entries.empty()) << "Set must not write";
    store.SaveChanges();
    EXPECT_FALSE(store.IsDirty("user_data"));

    const dv::Bytes& bytes = Stored();
    // 32 bytes are the 16 byte IV and the one cipher block that even the shortest text needs.
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ((bytes.size() - 16) % 16, 0u);

    SecureStore again = MakeStore();
    EXPECT_EQ(again.Get("user_data", Json::object()), value);
    EXPECT_FALSE(again.IsDirty("user_data"));

    // A clean store writes nothing on the next pass.
    const int writes = Storage->Writes;
    again.SaveChanges();
    EXPECT_EQ(Storage->Writes, writes);
    EXPECT_TRUE(Logs.Texts(dv::ELogLevel::Error).empty());
}

TEST_F(SecureStoreTest, EveryWriteHasAFreshIvAndTheSamePlainText) {
    SecureStore store = MakeStore();
    const Json value = {{"IsShaftTouch", true}};
    store.Set("user_data", value);
    store.SaveChanges();
    // A copy, since the next save replaces the entry.
    const dv::Bytes first = Stored();
    store.Set("user_data", value);  // the same object again still counts as a change
    store.SaveChanges();
    const dv::Bytes second = Stored();
    EXPECT_NE(first, second);
    // The first 16 bytes are the IV. Comparing them alone shows that the entries differ because of
    // it, and not through some difference in the text.
    EXPECT_NE(dv::Bytes(first.begin(), first.begin() + 16), dv::Bytes(second.begin(), second.begin() + 16));
    for (const auto& bytes : {first, second}) {
        // Puts each version back in turn; both must decrypt to the same value.
        Storage->Entries["USER_DATA/user_data"] = bytes;
        EXPECT_EQ(MakeStore().Get("user_data", Json::object()), value);
    }
}

TEST_F(SecureStoreTest, DefaultsAreNotCachedSoALaterEntryIsSeen) {
    SecureStore reader = MakeStore();
    const Json fallback = {{"default", true}};
    EXPECT_EQ(reader.Get("user_data", fallback), fallback);

    SecureStore writer = MakeStore();
    writer.Set("user_data", Json{{"Locale", "ko"}});
    writer.SaveChanges();
    // The same reader has already handed out the fallback for this key. Had it cached that, the
    // entry written in between would stay hidden.
    EXPECT_EQ(reader.Get("user_data", fallback), (Json{{"Locale", "ko"}}));
}

TEST_F(SecureStoreTest, DamagedEntriesReadAsTheDefaultWithTheirReports) {
    SecureStore writer = MakeStore();
    // As compact JSON this is 28 characters, padded with 4 bytes to 32, so the entry is 48 bytes
    // with its IV. The damaged copies below are cut from that.
    writer.Set("user_data", Json{{"Name", "Ann"}, {"Locale", "en"}});
    writer.SaveChanges();
    const dv::Bytes good = Stored();

    dv::Bytes flipped = good;
    flipped[flipped.size() - 1] ^= 0x01;  // the padding block
    // Takes off exactly one block, so the length still looks right. The text then ends in the L of
    // Locale, code 76, which is no padding length, and decryption has to fail on that.
    dv::Bytes truncated(good.begin(), good.end() - 16);
    // Leaves 45 bytes, or 29 of cipher text, which is not a multiple of 16.
    dv::Bytes notWholeBlocks(good.begin(), good.end() - 3);
    // Long enough to pass the check for an IV, but with no cipher text behind it, so the report is
    // the one for decryption and not the one for short data.
    dv::Bytes ivOnly(good.begin(), good.begin() + 16);
    // A sound entry under a foreign key. A wrong key now and then yields valid padding by chance;
    // the text is then refused as JSON, under the same report.
    const dv::Bytes otherKey = [&] {
        test::MemoryStorage other;
        SecureStore foreign("USER_DATA", std::make_shared<DefaultEncryptionKeyProvider>("XyZab"),
                            std::shared_ptr<IStorageStrategy>(&other, [](IStorageStrategy*) {}));
        foreign.Set("user_data", Json{{"Name", "Eve"}});
        foreign.SaveChanges();
        return other.Entries.at("USER_DATA/user_data");
    }();
    // Valid cipher texts of plain texts the store must not take.
    auto encrypted = [&](const std::string& inPlain) {
        // Builds an entry in the stored layout, IV first, under the store's own key. Decryption
        // therefore succeeds, and only the text inside can be the reason for a refusal.
        dv::Bytes iv(16, 1);
        dv::Bytes c = dv::Crypto::AesCbcEncrypt(Keys->GetKey("USER_DATA"), iv, dv::Crypto::AsBytes(inPlain));
        iv.insert(iv.end(), c.begin(), c.end());
        return iv;
    };
    const dv::Bytes notObject = encrypted("[1,2,3]");
    // A name of 50,000 nested arrays: writing it back would overflow the stack.
    const dv::Bytes tooDeep =
        encrypted(R"({"Name":)" + std::string(50'000, '[') + std::string(50'000, ']') + "}");

    // Report is a piece of the expected log text, the start of it where the cause after the colon
    // is left open.
    struct Case {
        const char* Name;
        dv::Bytes Data;
        const char* Report;
    };
    const Case cases[] = {
        {"zero bytes", {}, "Stored data is too short to contain IV"},
        {"ten bytes", dv::Bytes(10, 0x42), "Stored data is too short to contain IV"},
        {"IV only", ivOnly, "Error decrypting data: "},
        {"flipped byte", flipped, "Error decrypting data: "},
        {"truncated", truncated, "Error decrypting data: "},
        {"not whole blocks", notWholeBlocks, "Error decrypting data: "},
        {"other master key", otherKey, "Error decrypting data: "},
        {"not an object", notObject, "Error decrypting data: "},
        {"nested too deep", tooDeep, "Error decrypting data: JSON nested deeper than 16 levels"},
    };
    for (const auto& c : cases) {
        Logs.Clear();
        Storage->Entries["USER_DATA/user_data"] = c.Data;
        // A new store for every case; one that had already read or written the key could answer
        // from its cache and never see the damage.
        SecureStore store = MakeStore();
        const Json fallback = {{"fresh", true}};
        EXPECT_EQ(store.Get("user_data", fallback), fallback) << c.Name;
        EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, c.Report)) << c.Name;
        // Every failure logs twice: its cause first, then the key that could not be read.
        EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Failed to get data for key user_data: ")) << c.Name;
        EXPECT_EQ(Storage->Entries.at("USER_DATA/user_data"), c.Data)
            << c.Name << ": a read must not touch the entry";

        // The next write replaces the damaged entry with a readable one.
        store.Set("user_data", Json{{"Name", "Bo"}});
        store.SaveChanges();
        EXPECT_EQ(MakeStore().Get("user_data", Json::object()), (Json{{"Name", "Bo"}})) << c.Name;
    }
}

TEST_F(SecureStoreTest, WholeNumberTextsAtTheTopLevelComeBackTagged) {
    SecureStore store = MakeStore();
    // Only top-level texts made of an optional sign and digits, with spaces around them allowed,
    // become BigNumber. Real numbers, nested texts, a lone sign and an empty text stay as they
    // are.
    store.Set("user_data", Json{{"Gold", "1500"},
                                {"Debt", " -42 "},
                                {"Plus", "+7"},
                                {"Count", 1500},
                                {"Suffix", "1.5K"},
                                {"Empty", ""},
                                {"Sign", "-"},
                                {"Word", "12a"},
                                {"Nested", {{"Inner", "99"}}}});
    store.SaveChanges();
    const Json read = MakeStore().Get("user_data", Json::object());
    auto tagged = [](const char* inText) { return Json{{"_type", "BigNumber"}, {"value", inText}}; };
    EXPECT_EQ(read["Gold"], tagged("1500"));
    // The text is kept exactly, spaces included; tagging wraps it and does not normalize it.
    EXPECT_EQ(read["Debt"], tagged(" -42 "));
    EXPECT_EQ(read["Plus"], tagged("+7"));
    EXPECT_EQ(read["Count"], 1500);
    EXPECT_EQ(read["Suffix"], "1.5K");
    EXPECT_EQ(read["Empty"], "");
    EXPECT_EQ(read["Sign"], "-");
    EXPECT_EQ(read["Word"], "12a");
    EXPECT_EQ(read["Nested"], (Json{{"Inner", "99"}}));
    // The member order of the stored object is kept.
    std::vector<std::string> names;
    for (const auto& [name, member] : read.items()) names.push_back(name);
    // A JSON type that sorts its members would give Count first and Word last.
    EXPECT_EQ(names.front(), "Gold");
    EXPECT_EQ(names.back(), "Nested");
}

TEST_F(SecureStoreTest, AFailedWriteReachesTheCallerAndKeepsTheKeyDirty) {
    SecureStore store = MakeStore();
    Storage->FailingKeys["user_data"] = true;
    store.Set("user_data", Json{{"Name", "Ann"}});
    EXPECT_THROW(store.SaveChanges(), std::runtime_error);
    EXPECT_TRUE(store.IsDirty("user_data"));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Failed to save data for key user_data: disk full"));
    // A failing storage must not be reported as an encryption problem: the two steps have separate
    // reports.
    EXPECT_FALSE(Logs.Contains(dv::ELogLevel::Error, "Error encrypting data: "));

    Storage->FailingKeys.clear();
    // No second Set is needed: the key stayed dirty after the failure, and that alone makes this
    // call write it.
    store.SaveChanges();
    EXPECT_FALSE(store.IsDirty("user_data"));
    EXPECT_EQ(MakeStore().Get("user_data", Json::object()), (Json{{"Name", "Ann"}}));
}

// A provider that hands out a key AES refuses, to reach the encryption report.
class ShortKeyProvider final : public IEncryptionKeyProvider {
public:
    const dv::Bytes& GetKey(const std::string&) override { return _key; }

private:
    // AES takes keys of 16, 24 or 32 bytes, so 8 bytes make the encryption throw.
    dv::Bytes _key = dv::Bytes(8, 1);
};

TEST_F(SecureStoreTest, AnEncryptionFailureIsReportedTwiceAndPassedOn) {
    SecureStore store("USER_DATA", std::make_shared<ShortKeyProvider>(), Storage);
    store.Set("user_data", Json{{"Name", "Ann"}});
    EXPECT_THROW(store.SaveChanges(), dv::CryptoError);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Error encrypting data: "));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "Failed to save data for key user_data: "));
    // Encryption comes before the write, so its failure leaves the storage without even a partial
    // entry.
    EXPECT_TRUE(Storage->Entries.empty());
}

TEST_F(SecureStoreTest, MissingArgumentsAreNamed) {
    // Returns the parameter name carried by the error, or a marker text when nothing was thrown.
    // Other exceptions pass through and fail the test.
    auto paramOf = [](auto&& inMake) -> std::string {
        try {
            inMake();
        } catch (const ArgumentNullError& e) {
            return e.ParamName();
        }
        return "(no error)";
    };
    EXPECT_EQ(paramOf([&] { SecureStore("", Keys, Storage); }), "prefix");
    EXPECT_EQ(paramOf([&] { SecureStore("USER_DATA", nullptr, Storage); }), "keyProvider");
    EXPECT_EQ(paramOf([&] { SecureStore("USER_DATA", Keys, nullptr); }), "storageStrategy");
    EXPECT_EQ(paramOf([&] { DefaultEncryptionKeyProvider(""); }), "masterKey");
    SecureStore store = MakeStore();
    EXPECT_EQ(paramOf([&] { store.Set("user_data", Json()); }), "value");
    // An array is a value, only of the wrong kind, so it gets a different error from the null
    // above.
    EXPECT_THROW(store.Set("user_data", Json::array()), std::invalid_argument);
    // Both refused calls must leave no trace, or the next save would try to write them.
    EXPECT_FALSE(store.IsDirty("user_data"));
}

TEST_F(SecureStoreTest, RemoveAndClearDropCacheAndStoredEntries) {
    SecureStore store = MakeStore();
    store.Set("user_data", Json{{"A", 1}});
    store.Set("other", Json{{"B", 2}});
    store.SaveChanges();
    store.Remove("user_data");
    // Remove works on the storage at once, with no SaveChanges: were only the cache dropped, this
    // read would find the old entry again.
    EXPECT_EQ(store.Get("user_data", Json{{"gone", true}}), (Json{{"gone", true}}));
    EXPECT_EQ(Storage->Entries.count("USER_DATA/other"), 1u);
    store.Clear();
    EXPECT_TRUE(Storage->Entries.empty());
    EXPECT_EQ(store.Get("other", Json::object()), Json::object());
}

TEST(DefaultEncryptionKeyProviderTest, DerivesPbkdf2Sha1OfMasterKeyAndPurposeOnce) {
    DefaultEncryptionKeyProvider provider("TiRom");
    const dv::Bytes& key = provider.GetKey("USER_DATA");
    // A fixed result instead of a second call to the derivation: a change to the rounds, salt or
    // hash would make existing saves unreadable, and it has to fail here.
    EXPECT_EQ(dv::Crypto::ToHex(key), "64cca8677eb85c73c5d9c01cdd3b33b8ad9101171abc0e58260bc8559998c0d9");
    // Served from the cache: the very same bytes object, not a second derivation.
    EXPECT_EQ(&provider.GetKey("USER_DATA"), &key);
    // The first key is held by reference while another is derived, so adding a key to the cache
    // must not move those already in it.
    EXPECT_NE(provider.GetKey("FACILITY_DATA"), key);
    EXPECT_NE(DefaultEncryptionKeyProvider("TiRoM").GetKey("USER_DATA"), key);
}

TEST(DefaultEncryptionKeyProviderTest, KeysDerivedAheadAreTheKeysDerivedOnDemand) {
    const std::vector<std::string> purposes = {"FACILITY_DATA", "FOREMAN_DATA", "USER_DATA", "TUTORIAL_DATA",
                                               "GAME_PROGRESS"};
    DefaultEncryptionKeyProvider ahead("TiRom");
    ahead.DeriveAhead(purposes);
    ahead.DeriveAhead({"USER_DATA", "USER_DATA"});  // asking again starts nothing new
    for (const std::string& purpose : purposes) {
        // May have to wait for a derivation that is still running; the result must match one made
        // by DeriveKey directly.
        const dv::Bytes& key = ahead.GetKey(purpose);
        EXPECT_EQ(key, DefaultEncryptionKeyProvider::DeriveKey("TiRom", purpose)) << purpose;
        EXPECT_EQ(&ahead.GetKey(purpose), &key) << purpose << " is kept once it is had";
    }
    EXPECT_EQ(dv::Crypto::ToHex(ahead.GetKey("USER_DATA")),
              "64cca8677eb85c73c5d9c01cdd3b33b8ad9101171abc0e58260bc8559998c0d9");
    // A purpose nobody derived ahead is still derived when asked for.
    EXPECT_EQ(ahead.GetKey("OTHER_PURPOSE"), DefaultEncryptionKeyProvider::DeriveKey("TiRom", "OTHER_PURPOSE"));
    // A provider dropped with derivations still running waits for them rather than crashing.
    DefaultEncryptionKeyProvider("TiRom").DeriveAhead(purposes);
}

TEST(DefaultEncryptionKeyProviderTest, AStoreSavedAtOnceAfterDerivingAheadIsWrittenUnderTheFinishedKey) {
    auto storage = std::make_shared<test::MemoryStorage>();
    const Json value = {{"Name", "Ann"}, {"Gold", {{"_type", "BigNumber"}, {"value", "1500"}}}};
    {
        // The block ends the provider and the store before anything is read, so no key or cached
        // value carries over to the check.
        auto keys = std::make_shared<DefaultEncryptionKeyProvider>("TiRom");
        keys->DeriveAhead({"USER_DATA", "FACILITY_DATA"});
        // No wait between the start of the derivations and the first write.
        SecureStore store("USER_DATA", keys, storage);
        store.Set("user_data", value);
        // Encrypting needs the key, so this call has to wait until the derivation started above is
        // complete.
        store.SaveChanges();
    }
    // Read back under a key derived the plain way: a write under a half-made key would not decrypt.
    dv::LogCapture logs;
    SecureStore again("USER_DATA", std::make_shared<DefaultEncryptionKeyProvider>("TiRom"), storage);
    EXPECT_EQ(again.Get("user_data", Json::object()), value);
    // A failed decryption would log an error and return the empty object; no lines at all means
    // the entry was read cleanly.
    EXPECT_TRUE(logs.Lines().empty());
}

}  // namespace
}  // namespace deepvein
