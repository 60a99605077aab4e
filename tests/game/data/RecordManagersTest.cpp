// The user, tutorial and game-progress managers over a real store.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/GameProgressManager.h"
#include "game/data/StageProgressData.h"
#include "game/data/TutorialManager.h"
#include "game/data/UserDataManager.h"
#include "tests/game/data/DataTestSupport.h"

namespace deepvein {
namespace {

// The tests run the user, tutorial and progress managers over an in-memory storage and check what
// each one loads, reports and writes. The usual path is that Store plants raw JSON, Initialize
// reads it, the test changes the record through the manager, and SaveData writes it for Load or a
// second manager to read back. Edits stay in memory until SaveData, while Clear writes at once.
// Change reports are counted apart from saving, since one can happen without the other. Unreadable
// values are expected to be logged and replaced by defaults, not to stop the load.
class RecordManagersTest : public ::testing::Test {
protected:
    std::shared_ptr<IEncryptionKeyProvider> Keys = std::make_shared<DefaultEncryptionKeyProvider>("TiRom");
    std::shared_ptr<test::MemoryStorage> Storage = std::make_shared<test::MemoryStorage>();
    // No engine is built by this fixture, so it holds its own capture; the checks for error lines
    // read from it.
    dv::LogCapture Logs;

    // Writes a plain object into an entry as the game would, bypassing the managers.
    void Store(const char* inPrefix, const char* inKey, const Json& inObject) {
        SecureStore store(inPrefix, Keys, Storage);
        store.Set(inKey, inObject);
        store.SaveChanges();
    }
    // Opens a new store each time and so sees only what has been saved, never a manager's unsaved
    // edits.
    Json Load(const char* inPrefix, const char* inKey) {
        return SecureStore(inPrefix, Keys, Storage).Get(inKey, Json());
    }
};

TEST_F(RecordManagersTest, AFirstStartGetsTheNewPlayerAndAStoredRecordKeepsConstructorValues) {
    UserDataManager fresh(Keys, Storage);
    fresh.Initialize();
    // There are two sets of defaults. Without a stored entry the player starts with volume 1.0; a
    // stored record that lacks the field, as the one below does, gets the constructor's 0.5.
    EXPECT_FLOAT_EQ(fresh.GetUserData().BgmVolume, 1.0f);
    EXPECT_EQ(fresh.GetUserData().Locale, "en");
    EXPECT_TRUE(Storage->Entries.empty()) << "loading writes nothing";

    // Gold is given as untagged digit text here, a form the loader must accept beside the tagged
    // object it writes itself.
    Store("USER_DATA", "user_data", Json{{"Name", "Ann"}, {"Gold", "1500"}});
    UserDataManager loaded(Keys, Storage);
    loaded.Initialize();
    EXPECT_FLOAT_EQ(loaded.GetUserData().BgmVolume, 0.5f);
    EXPECT_EQ(loaded.GetUserData().Name, "Ann");
    EXPECT_EQ(loaded.GetUserData().Gold, BigNumber(1500));
}

TEST_F(RecordManagersTest, UserRecordRoundTripsDigitTextsAndLargeTimes) {
    UserDataManager writer(Keys, Storage);
    writer.Initialize();
    int changes = 0;
    writer.OnDataChanged.Add([&] { ++changes; });
    writer.UpdateUserData([](LocalUserData& ioData) {
        // These texts look like numbers but must come back character for character: read as
        // numbers, "007" would lose its zeros and " -42 " its spaces.
        ioData.Name = "007";
        ioData.AccessToken = "123456";
        ioData.PlatformId = " -42 ";
        // Thirty digits, far beyond a 64-bit integer, so the amount has to travel as text.
        ioData.Gold = BigNumber("123456789012345678901234567890");
        ioData.SfxVolume = 0.25f;
        ioData.IsVibration = false;
        ioData.Locale = "ko";
        // Above 2^53 a double cannot hold every integer. At this size its steps are 128 wide, so a
        // detour through double would turn the final 123 into 128.
        ioData.OfflineTime = 638'400'000'000'000'123;
    });
    EXPECT_EQ(changes, 1);
    writer.UpdateUserData({});
    EXPECT_EQ(changes, 1) << "no action, no change";
    writer.SaveData();

    // The stored object is the record's fields in order, gold tagged.
    const Json stored = Load("USER_DATA", "user_data");
    EXPECT_EQ(stored["Gold"], (Json{{"_type", "BigNumber"}, {"value", "123456789012345678901234567890"}}));
    // Shows that the record's own field order is kept: sorted by name, "AccessToken" would come
    // before "Name".
    EXPECT_EQ(stored.begin().key(), "Name");

    UserDataManager reader(Keys, Storage);
    reader.Initialize();
    const LocalUserData& data = reader.GetUserData();
    EXPECT_EQ(data.Name, "007");
    EXPECT_EQ(data.AccessToken, "123456");
    EXPECT_EQ(data.PlatformId, " -42 ");
    EXPECT_EQ(data.Gold, BigNumber("123456789012345678901234567890"));
    EXPECT_FLOAT_EQ(data.SfxVolume, 0.25f);
    EXPECT_FALSE(data.IsVibration);
    EXPECT_EQ(data.Locale, "ko");
    EXPECT_EQ(data.OfflineTime, 638'400'000'000'000'123);
}

// A member that cannot be read falls back alone: the name and the access token of a
// record with a bad amount survive the load and the next save.
TEST_F(RecordManagersTest, ABadAmountFallsBackAloneAndTheNextSaveKeepsTheRest) {
    for (const char* bad : {"1.5Q", "12 apples"}) {
        // The capture lasts for the whole test, so without this the second round would also count
        // the error of the first and find two.
        Logs.Clear();
        Store("USER_DATA", "user_data",
              Json{{"Name", "Ann"}, {"Gold", bad}, {"AccessToken", "tok-9"}, {"SfxVolume", 0.25}});
        UserDataManager manager(Keys, Storage);
        manager.Initialize();
        EXPECT_TRUE(
            Logs.Contains(dv::ELogLevel::Error, "[UserDataManager] Error in Initialize: member 'Gold': "))
            << bad;
        // Exactly one line: the readable members beside the bad amount must not be reported.
        EXPECT_EQ(Logs.Texts(dv::ELogLevel::Error).size(), 1u) << bad;
        const LocalUserData& data = manager.GetUserData();
        EXPECT_EQ(data.Gold, BigNumber(0)) << bad;
        EXPECT_EQ(data.Name, "Ann") << bad;
        EXPECT_EQ(data.AccessToken, "tok-9") << bad;
        EXPECT_FLOAT_EQ(data.SfxVolume, 0.25f) << bad;
        EXPECT_FLOAT_EQ(data.BgmVolume, 0.5f) << bad << ": a stored record keeps constructor values";

        manager.SaveData();
        const Json saved = Load("USER_DATA", "user_data");
        EXPECT_EQ(saved["Name"], "Ann") << bad;
        EXPECT_EQ(saved["AccessToken"], "tok-9") << bad;
        // The fallback is what gets saved, so after this the unreadable text is gone from the
        // store and the amount is a plain zero.
        EXPECT_EQ(saved["Gold"]["value"], "0") << bad;
    }
}

TEST_F(RecordManagersTest, AFailedSaveIsLoggedAndTheRecordIsWrittenByTheNextSave) {
    UserDataManager manager(Keys, Storage);
    manager.Initialize();
    manager.UpdateUserData([](LocalUserData& ioData) { ioData.Name = "Ann"; });
    // Failures are switched on by the entry's key, not by the store's prefix.
    Storage->FailingKeys["user_data"] = true;
    manager.SaveData();  // returns normally
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[UserDataManager] Error in SaveData: "));
    Storage->FailingKeys.clear();
    // Nothing was changed in between, so this save only helps if the failed one left the record
    // marked as unsaved, or if saving does not depend on such a mark.
    manager.SaveData();
    EXPECT_EQ(Load("USER_DATA", "user_data")["Name"], "Ann");
}

TEST_F(RecordManagersTest, ClearWritesTheDefaultsAtOnceAndReports) {
    UserDataManager user(Keys, Storage);
    user.Initialize();
    user.UpdateUserData([](LocalUserData& ioData) { ioData.Gold = BigNumber(99); });
    TutorialManager tutorial(Keys, Storage);
    tutorial.Initialize();
    // Saved as true first, so that the all-false object read at the end can only come from Clear.
    tutorial.UpdateTutorialData([](LocalTutorialData& ioData) { ioData.IsShaftTouch = true; });
    tutorial.SaveData();
    int changes = 0;
    // Subscribed after the setup edits, so the two reports counted are those of the two Clear
    // calls.
    user.OnDataChanged.Add([&] { ++changes; });
    tutorial.OnDataChanged.Add([&] { ++changes; });

    user.Clear();
    tutorial.Clear();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(user.GetUserData().Gold, BigNumber(0));
    // The value is the new player's 1.0 and not the constructor's 0.5: a cleared record equals a
    // first start. The user record was never saved explicitly, so the entry exists only because
    // Clear wrote it.
    EXPECT_EQ(Load("USER_DATA", "user_data")["BgmVolume"], 1.0);
    EXPECT_EQ(Load("TUTORIAL_DATA", "tutorial_data"), (Json{{"IsShaftTouch", false},
                                                            {"IsElevatorTouch", false},
                                                            {"IsWarehouseTouch", false},
                                                            {"IsHowToPlaySeen", false}}));
}

TEST_F(RecordManagersTest, TutorialFlagsChangedInPlaceAreSavedWithoutAReport) {
    TutorialManager manager(Keys, Storage);
    manager.Initialize();
    int changes = 0;
    manager.OnDataChanged.Add([&] { ++changes; });
    // The getter returns a reference to the live record. Writing through it bypasses
    // OnDataChanged, so listeners hear nothing, yet SaveData still picks the change up. Code that
    // needs a report has to use UpdateTutorialData.
    manager.GetTutorialData().IsElevatorTouch = true;
    EXPECT_EQ(changes, 0);
    manager.SaveData();
    TutorialManager reader(Keys, Storage);
    reader.Initialize();
    EXPECT_TRUE(reader.GetTutorialData().IsElevatorTouch);
    EXPECT_FALSE(reader.GetTutorialData().IsShaftTouch);
}

TEST_F(RecordManagersTest, GameProgressKeepsKindsAndDropsUnknownMembers) {
    // One member for each case: a known name is kept, an unknown name is dropped, the number "1"
    // is accepted as CartRace and stored under that name, and a known kind whose value is not an
    // object becomes an empty one.
    Store("GAME_PROGRESS", "game_progress",
          Json{{"GemMatch", {{"HighScore", 40}}},
               {"Chess", {{"HighScore", 1}}},
               {"1", {{"Laps", 3}}},
               {"OreSort", 5}});
    GameProgressManager manager(Keys, Storage);
    manager.Initialize();
    EXPECT_EQ(
        manager.Progress(),
        (Json{{"GemMatch", {{"HighScore", 40}}}, {"CartRace", {{"Laps", 3}}}, {"OreSort", Json::object()}}));
    EXPECT_EQ(manager.GetGameValue<int>(GameType::GemMatch, "HighScore", 0), 40);
    // The default is returned both when the kind has no such member and, on the next line, when
    // the kind has no progress at all.
    EXPECT_EQ(manager.GetGameValue<int>(GameType::GemMatch, "Missing", 7), 7);
    EXPECT_EQ(manager.GetGameValue<int>(GameType::DeepDive, "HighScore", 0), 0);

    manager.SaveData();
    // Loading drops the unknown member only in memory; it is this save that removes it from the
    // store.
    EXPECT_FALSE(Load("GAME_PROGRESS", "game_progress").contains("Chess"));
}

TEST_F(RecordManagersTest, GameDataRecordsRoundTripThroughTheStore) {
    GameProgressManager writer(Keys, Storage);
    writer.Initialize();
    int changes = 0;
    writer.OnDataChanged.Add([&] { ++changes; });
    StageProgressData data;
    data.ClearedStages = {1, 2, 4};
    data.StageScores = {{1, 900}, {4, 120}};
    data.StageStars = {{1, 3}, {12, 1}};
    data.LastPlayTimeTicks = 638'000'000'000'000'000;
    writer.SaveGameData(GameType::CartRace, data);
    // Goes into the same CartRace object as the record saved just before. The reader finds both,
    // so setting a single value must leave the record's fields in place.
    writer.SetGameValue(GameType::CartRace, "HighScore", 77);
    EXPECT_EQ(changes, 2);
    writer.SaveData();

    GameProgressManager reader(Keys, Storage);
    reader.Initialize();
    const auto back = reader.GetGameData<StageProgressData>(GameType::CartRace);
    EXPECT_EQ(back.ClearedStages, data.ClearedStages);
    EXPECT_EQ(back.StageScores, data.StageScores);
    EXPECT_EQ(back.StageStars, data.StageStars);
    EXPECT_EQ(back.LastPlayTimeTicks, data.LastPlayTimeTicks);
    EXPECT_EQ(reader.GetGameValue<int>(GameType::CartRace, "HighScore", 0), 77);

    // A kind without progress gives a new record and keeps an empty object for it.
    EXPECT_TRUE(reader.GetGameData<StageProgressData>(GameType::DeepDive).ClearedStages.empty());
    EXPECT_EQ(reader.Progress()["DeepDive"], Json::object());
}

TEST_F(RecordManagersTest, GameDataThatCannotBeConvertedGivesANewRecord) {
    Store("GAME_PROGRESS", "game_progress", Json{{"GemMatch", {{"ClearedStages", {1, 2}}}}});
    GameProgressManager manager(Keys, Storage);
    manager.Initialize();
    // A record whose amount field gets a text that is not a number.
    struct Scored {
        // BigNumber is the field that can fail: it is stored as text, and not every text is an
        // amount.
        BigNumber Best;
        static constexpr auto Fields() { return FieldTable(Field("Best", &Scored::Best)); }
    };
    // Wrapped in std::string so that the value is passed as a string object and not as a character
    // pointer.
    manager.SetGameValue(GameType::GemMatch, "Best", std::string("lots"));
    // The failed conversion does not throw to the caller; it is logged and a default record with
    // Best 0 is returned.
    EXPECT_EQ(manager.GetGameData<Scored>(GameType::GemMatch).Best, BigNumber(0));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[GameProgressManager] Error converting game data: "));
    // The failed read must not overwrite the stored object: the stages 1 and 2 beside the bad
    // member can still be read as another record type.
    EXPECT_EQ(manager.GetGameData<StageProgressData>(GameType::GemMatch).ClearedStages,
              (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace deepvein
