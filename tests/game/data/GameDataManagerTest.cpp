/*
 * Runs the game-data facade against real storage, driving it with engine frames and application
 * events. A test takes a facade from MakeFacade, changes it through its own calls, then lets time
 * pass or forces a save, and compares the save counters and the values in memory with the entries
 * read back through Stored. NextStartFacade stands for the next run over the same storage, so a
 * value seen there has gone through a save and a load. Order matters throughout: a change has to
 * come before the save meant to hold it, and later checks build on the counts of earlier ones.
 */
#include "game/data/GameDataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/LocalTicks.h"
#include "game/data/SaveSetStorage.h"
#include "tests/game/data/GameDataFacadeTest.h"
#include "tests/game/records/SimulatedWallClock.h"

namespace deepvein {
namespace {

class GameDataManagerTest : public test::GameDataFacadeTest {};

// Gold is compared as its stored text, so no amount is rounded on the way. An entry that is not an
// object gives an empty text, which matches none of the expected amounts, so the check fails with
// a readable message.
std::string StoredGold(const Json& inUser) {
    return inUser.is_object() ? inUser["Gold"]["value"].get<std::string>() : "";
}

TEST_F(GameDataManagerTest, ReadsTheMasterKeyFromTheBuildSettings) {
    EXPECT_EQ(GameDataManager::MASTER_KEY(), "TiRom");
}

TEST_F(GameDataManagerTest, WithoutChangesNothingIsSavedButFocusLossWritesAllFiveEntries) {
    GameDataManager* facade = MakeFacade();
    // Forty-five seconds is longer than the thirty-second save interval, so a save made by the
    // passing of time alone would show here.
    TheEngine->RunFor(45);
    EXPECT_EQ(facade->CompletedSaves(), 0);
    EXPECT_TRUE(dv::FileSystem::Get().List(Folder.Path).empty());

    // Losing focus saves although nothing is pending; the timed save, by contrast, needs a change.
    dv::Application::SetFocus(false);
    dv::Application::SetFocus(false);  // the same state again: no second save
    EXPECT_EQ(facade->CompletedSaves(), 1);
    // One save writes the whole set, including entries that were never changed, so the files on
    // disk always belong to the same moment.
    for (const char* name : {"ZmFjaWxpdHlfbGlzdA==.dat", "Zm9yZW1hbl9saXN0.dat", "dXNlcl9kYXRh.dat",
                             "dHV0b3JpYWxfZGF0YQ==.dat", "Z2FtZV9wcm9ncmVzcw==.dat"})
        EXPECT_TRUE(dv::FileSystem::Get().Exists(Folder.Path, name)) << name;
    dv::Application::SetFocus(true);  // regaining focus saves nothing
    EXPECT_EQ(facade->CompletedSaves(), 1);
    // The pause and the resume together add exactly one save, from 1 to 2.
    dv::Application::SetPause(true);
    dv::Application::SetPause(false);
    EXPECT_EQ(facade->CompletedSaves(), 2);
    // A phone short of memory may kill the game next: the gold of this moment is written now.
    facade->CollectGold(BigNumber(25));
    // No frame runs between the notice and the checks, so the save has to be finished inside the
    // notification itself. It also clears the pending flag, or the timed save would write the same
    // state again.
    dv::Application::NotifyLowMemory();
    EXPECT_EQ(facade->CompletedSaves(), 3);
    EXPECT_FALSE(facade->HasPendingChanges());
    EXPECT_EQ(StoredGold(Stored("USER_DATA", "user_data")), "25");
}

TEST_F(GameDataManagerTest, AChangeIsWrittenAtTheFirstFrameThirtySecondsAfterTheLastSave) {
    GameDataManager* facade = MakeFacade();
    std::vector<double> saveTimes;
    // The change comes at 5 seconds but the save is due at 30, not at 35: the interval does not
    // restart with a change.
    TheEngine->RunFor(5);
    facade->CollectGold(BigNumber(10));
    EXPECT_TRUE(facade->HasPendingChanges());
    // Single frames are stepped to catch the game time of the first save. The bound of 60 * 40
    // frames ends the loop if no save comes, and the size check below then fails.
    for (int frame = 0; frame < 60 * 40 && saveTimes.empty(); ++frame) {
        Frames(1);
        if (facade->CompletedSaves() == 1) saveTimes.push_back(TheEngine->Clock().GameTime);
    }
    ASSERT_EQ(saveTimes.size(), 1u);
    EXPECT_GE(saveTimes[0], 30.0);
    // The save falls on the first frame at or after 30 seconds, which can be up to one frame late;
    // the extra half frame leaves room for rounding in the summed frame times.
    EXPECT_LT(saveTimes[0], 30.0 + 1.5 / 60);
    EXPECT_EQ(StoredGold(Stored("USER_DATA", "user_data")), "10");

    // A change right after that save waits for the next thirty seconds.
    facade->CollectGold(BigNumber(5));
    // Counted from the save at about 30, this stops near 59.5, just short of the next one. Memory
    // already holds 15 while storage still holds 10; one more second crosses the limit.
    TheEngine->RunFor(29.5);
    EXPECT_EQ(facade->CompletedSaves(), 1);
    EXPECT_EQ(StoredGold(Stored("USER_DATA", "user_data")), "10");
    TheEngine->RunFor(1);
    EXPECT_EQ(facade->CompletedSaves(), 2);
    EXPECT_EQ(StoredGold(Stored("USER_DATA", "user_data")), "15");
}

TEST_F(GameDataManagerTest, EverySaveStoresItsOwnMomentAsTheOfflineStamp) {
    GameDataManager* facade = MakeFacade();
    EXPECT_EQ(facade->GetUserData().OfflineTime, 0);
    facade->SaveAllData(true);
    const std::int64_t first = facade->GetUserData().OfflineTime;
    EXPECT_GT(first, 0);
    // The stamp must be set before the user data is encoded. Set afterwards, it would be right in
    // memory but one save behind in storage.
    EXPECT_EQ(Stored("USER_DATA", "user_data")["OfflineTime"], first)
        << "the save that took the stamp wrote it";
    TheEngine->RunFor(5);  // the date moves on with game time
    facade->ForceSave();
    const std::int64_t second = facade->GetUserData().OfflineTime;
    // The stamps are subtracted as integers first, because tick counts of this size are beyond
    // what a double holds exactly, while their difference is small enough to convert.
    EXPECT_NEAR(static_cast<double>(second - first), 5.0 * LocalTicks::TICKS_PER_SECOND,
                0.1 * LocalTicks::TICKS_PER_SECOND);
    EXPECT_EQ(Stored("USER_DATA", "user_data")["OfflineTime"], second);
}

TEST_F(GameDataManagerTest, NoPurseGoesBelowZero) {
    GameDataManager* facade = MakeFacade();
    facade->CollectGold(BigNumber(100));
    // A negative amount is ignored instead of being taken as a withdrawal, so the purse stays at
    // 100.
    facade->CollectGold(BigNumber(-50));
    EXPECT_EQ(facade->GetCurrentGold(), BigNumber(100));

    struct Case {
        int Amount;
        bool Accepted;
        int GoldAfter;
    };
    // DepositGold takes gold out of the purse and tells whether it did. The cases share one purse
    // and depend on their order: 101 is more than the 100 there, -1 is refused, 40 leaves 60, 60
    // empties it exactly, and then even 1 is too much.
    for (const Case c : {Case{101, false, 100}, Case{-1, false, 100}, Case{40, true, 60}, Case{60, true, 0},
                         Case{1, false, 0}}) {
        EXPECT_EQ(facade->DepositGold(BigNumber(c.Amount)), c.Accepted) << c.Amount;
        EXPECT_EQ(facade->GetCurrentGold(), BigNumber(c.GoldAfter)) << c.Amount;
    }

    // A facility's own purse follows the same rules: 31 out of 30 is refused and changes nothing,
    // while exactly 30 is accepted and leaves 0.
    auto shaft = facade->AddShaft(1);
    facade->CollectFacilityGold(shaft, BigNumber(30));
    facade->CollectFacilityGold(shaft, BigNumber(-30));
    EXPECT_EQ(shaft->Gold, BigNumber(30));
    EXPECT_FALSE(facade->DepositFacilityGold(shaft, BigNumber(31)));
    EXPECT_FALSE(facade->DepositFacilityGold(shaft, BigNumber(-1)));
    EXPECT_EQ(shaft->Gold, BigNumber(30));
    EXPECT_TRUE(facade->DepositFacilityGold(shaft, BigNumber(30)));
    EXPECT_EQ(shaft->Gold, BigNumber(0));
    // A new shaft starts at level 1, so one upgrade gives 2. The level is read through a lookup,
    // not through the pointer held here.
    facade->UpgradeFacility(shaft);
    EXPECT_EQ(facade->GetFacility(1)->Level, 2);
}

TEST_F(GameDataManagerTest, ShaftStepsFollowTheShaftsOfTheMap) {
    GameDataManager* facade = MakeFacade();
    // The current step is 1 both for a map without shafts and for a map with one, so it cannot
    // tell the two apart.
    EXPECT_EQ(facade->GetCurrentShaftStep(1), 1);
    EXPECT_EQ(facade->GetNextShaftStep(1), 1);
    facade->AddShaft(1);
    EXPECT_EQ(facade->GetCurrentShaftStep(1), 1);
    facade->AddShaft(1);
    facade->AddShaft(1);
    EXPECT_EQ(facade->GetCurrentShaftStep(1), 3);
    // With steps 1 to 3 taken, GetNextShaft gives the shaft at the highest step, not a step that
    // is still free.
    EXPECT_EQ(facade->GetNextShaft(1)->Step, 3);
    EXPECT_EQ(facade->GetCurrentShaftStep(2), 1) << "other maps are counted apart";

    // Shafts at steps 1, 2 and 5: the next is 6.
    auto* facilities = facade->FacilityManager();
    // These go straight to the facility manager because AddShaft chooses the step itself and would
    // leave no gap.
    facilities->SaveFacility(std::make_shared<LocalUserFacility>(3, FacilityType::Shaft, 1, 1, BigNumber(0)));
    facilities->SaveFacility(std::make_shared<LocalUserFacility>(3, FacilityType::Shaft, 2, 1, BigNumber(0)));
    facilities->SaveFacility(std::make_shared<LocalUserFacility>(3, FacilityType::Shaft, 5, 1, BigNumber(0)));
    // The elevator shares the map with the shafts but must not count as one: the list at the end
    // holds the three shafts saved here and the added one, 4 in all.
    facilities->SaveFacility(
        std::make_shared<LocalUserFacility>(3, FacilityType::Elevator, 1, 1, BigNumber(0)));
    // The next step is the highest plus one, 5 + 1 = 6. Filling the first gap would give 3, and
    // counting the shafts would give 4.
    EXPECT_EQ(facade->GetNextShaftStep(3), 6);
    const auto added = facade->AddShaft(3);
    EXPECT_EQ(added->Step, 6);
    EXPECT_TRUE(added->IsOpen);
    EXPECT_EQ(added->Level, 1);
    EXPECT_EQ(facade->GetAllShafts(3).size(), 4u);
}

TEST_F(GameDataManagerTest, StageProgressKeepsBestValues) {
    GameDataManager* facade = MakeFacade();
    const GameType kind = GameType::CartRace;
    facade->SetStageCleared(kind, 4, true, 2);
    facade->SetStageCleared(kind, 4, true, 1);  // fewer stars: the best stays
    // Clearing a lower stage after stage 4 shows that the highest cleared stage is not simply the
    // last one set.
    facade->SetStageCleared(kind, 2, true, 3);
    EXPECT_TRUE(facade->IsStageCleared(kind, 4));
    EXPECT_EQ(facade->GetStageStars(kind, 4), 2);
    EXPECT_EQ(facade->GetHighestClearedStage(kind), 4);
    // The cleared flag is overwritten while the stars keep their maximum, so passing 0 leaves 2.
    // The highest cleared stage drops back from 4 to 2, so it follows the flags and is no running
    // maximum.
    facade->SetStageCleared(kind, 4, false, 0);
    EXPECT_FALSE(facade->IsStageCleared(kind, 4));
    EXPECT_EQ(facade->GetStageStars(kind, 4), 2) << "stars stay when a stage is no longer cleared";
    EXPECT_EQ(facade->GetHighestClearedStage(kind), 2);

    facade->SetStageScore(kind, 2, 500);
    facade->SetStageScore(kind, 2, 300);
    EXPECT_EQ(facade->GetStageScore(kind, 2), 500);
    // A stage without a score reads as 0, and so does the highest cleared stage of a game kind
    // that was never played, as checked below.
    EXPECT_EQ(facade->GetStageScore(kind, 9), 0);
    facade->SetHighScore(kind, 40);
    facade->SetHighScore(kind, 20);
    EXPECT_EQ(facade->GetHighScore(kind), 40);
    EXPECT_EQ(facade->GetHighestClearedStage(GameType::DeepDive), 0);

    // Progress survives a save and a new run.
    facade->ForceSave();
    GameDataManager* next = NextStartFacade();
    EXPECT_EQ(next->GetStageScore(kind, 2), 500);
    EXPECT_EQ(next->GetHighScore(kind), 40);
}

// Volumes are held within 0 to 1 when set, so the save never holds a null that
// reads back as silence.
TEST_F(GameDataManagerTest, VolumesAreKeptWithinZeroAndOne) {
    struct Case {
        float Given;
        float Kept;
    };
    const float huge = static_cast<float>(1e39);  // infinity as a float
    // The rows cover both infinities, values just outside each end, the ends themselves and a
    // value inside, which must pass unchanged.
    const Case cases[] = {{huge, 1.f}, {1.5f, 1.f},  {-0.25f, 0.f}, {-huge, 0.f},
                          {0.f, 0.f},  {0.4f, 0.4f}, {1.f, 1.f}};
    GameDataManager* facade = MakeFacade();
    for (const auto& c : cases) {
        facade->SetBgmVolume(c.Given);
        facade->SetSfxVolume(c.Given);
        EXPECT_FLOAT_EQ(facade->GetUserData().BgmVolume, c.Kept) << c.Given;
        EXPECT_FLOAT_EQ(facade->GetUserData().SfxVolume, c.Kept) << c.Given;
    }
    facade->SetBgmVolume(0.3f);
    // Not-a-number compares false with both bounds, so clamping alone would let it through. It is
    // refused and logged, and the earlier 0.3 stays.
    facade->SetBgmVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(facade->GetUserData().BgmVolume, 0.3f);
    EXPECT_TRUE(
        Logs.Contains(dv::ELogLevel::Error, "[GameDataManager] SetBgmVolume is not a number; unchanged"));

    facade->SetSfxVolume(huge);
    facade->ForceSave();
    EXPECT_EQ(Stored("USER_DATA", "user_data")["SfxVolume"], 1);
    EXPECT_FLOAT_EQ(NextStartFacade()->GetUserData().SfxVolume, 1.f);
}

TEST_F(GameDataManagerTest, ClearReloadsFromStorageAndMarksChangesPending) {
    GameDataManager* facade = MakeFacade();
    facade->CollectGold(BigNumber(7));
    facade->ForceSave();
    // Memory now holds 1007 and storage 7, so the gold after Clear tells which of the two it came
    // from.
    facade->CollectGold(BigNumber(1000));  // not saved: Clear forgets it
    int raised = 0;
    // The handler is added after the collects above, so the count covers Clear and what follows.
    // It is still called after Clear, so reloading does not drop the facade's subscribers.
    facade->OnDataChanged.Add([&] { ++raised; });
    facade->Clear();
    EXPECT_EQ(raised, 1);
    // The flag is set even though memory was just read from storage, so the next timed save writes
    // once more.
    EXPECT_TRUE(facade->HasPendingChanges());
    EXPECT_EQ(facade->GetCurrentGold(), BigNumber(7));
    facade->CollectGold(BigNumber(1));  // the new managers report to the facade
    EXPECT_EQ(raised, 2);
}

TEST_F(GameDataManagerTest, DeleteAllDataResetsEveryEntryAndQuitsWithOneMoreSave) {
    GameDataManager* facade = MakeFacade();
    facade->CollectGold(BigNumber(900));
    facade->AddShaft(1);
    facade->GetTutorialData().IsShaftTouch = true;
    facade->SetHighScore(GameType::GemMatch, 3);
    facade->ForceSave();
    // The count is taken after the forced save, so the last check measures only what the deletion
    // and the quit add together.
    const int saves = facade->CompletedSaves();

    facade->DeleteAllData();
    EXPECT_TRUE(TheEngine->QuitRequested());
    // No frame has run yet, so storage is already reset before the quit is carried out. Facilities
    // and progress become empty objects, while user and tutorial data are written with their
    // starting values.
    EXPECT_EQ(Stored("FACILITY_DATA", "facility_list"), Json::object());
    EXPECT_EQ(StoredGold(Stored("USER_DATA", "user_data")), "0");
    EXPECT_EQ(Stored("TUTORIAL_DATA", "tutorial_data")["IsShaftTouch"], false);
    EXPECT_EQ(Stored("GAME_PROGRESS", "game_progress"), Json::object());
    Frames(1);  // the quit reaches the facade, which saves once more
    EXPECT_EQ(facade->CompletedSaves(), saves + 1);
}

TEST_F(GameDataManagerTest, ForemanBoostsAdvanceEveryFrame) {
    test::SimulatedWallClock wall;
    GameDataManager* facade = MakeFacade();
    auto shaft = facade->AddShaft(1);
    auto foreman = std::make_shared<LocalUserFacilityForeman>(1, FacilityType::Shaft, 1, EForemanRank::Junior,
                                                              EForemanBoostType::MiningSpeedBoost, 1);
    facade->SaveForeman(foreman);
    TheEngine->RunFor(300);
    foreman->Activate();
    ASSERT_TRUE(foreman->IsActive());
    // Nothing here touches the foreman after Activate; the frames of the facade it was saved into
    // have to end the boost. It lasts 60 seconds, so 61 is past the end. The stamp must still be
    // exactly 60 after activation, not the slightly later time of the frame that noticed it.
    TheEngine->RunFor(61);
    EXPECT_FALSE(foreman->IsActive()) << "the facade's frame ends the boost";
    EXPECT_DOUBLE_EQ(foreman->LastDeactivationTime, foreman->LastActivationTime + 60)
        << "and stamps its end for the save";
    // Comparing the pointers shows that the lookup by shaft finds the very object passed to
    // SaveForeman, not a copy.
    EXPECT_EQ(facade->GetForeman(shaft), foreman);
}

TEST_F(GameDataManagerTest, AFacadeThatNeverLoadedDoesNotOverwriteTheSaves) {
    GameDataManager* first = MakeFacade();
    first->CollectGold(BigNumber(250));
    first->AddShaft(1);
    first->ForceSave();

    // A facade made but not yet loaded (the start sequence has not reached it) hears a quit.
    auto* early = dv::SceneObject::Create("early")->AddComponent<GameDataManager>();
    // Whatever the first facade writes on this event equals what it has already stored, so a
    // change in the entries below could only come from the one that never loaded.
    dv::Application::SetFocus(false);
    // A direct call is refused as well, so the guard lies in saving itself and not just in the
    // event handling. A skipped save does not count as completed.
    early->SaveAllData(true);
    EXPECT_EQ(early->CompletedSaves(), 0);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Warning, "[GameDataManager] SaveAllData skipped: "));
    EXPECT_EQ(Stored("USER_DATA", "user_data")["Gold"]["value"], "250");
    EXPECT_EQ(Stored("FACILITY_DATA", "facility_list").size(), 1u);
}

TEST_F(GameDataManagerTest, ASaveThatCannotBeWrittenLeavesTheWholePreviousSaveAndIsCounted) {
    GameDataManager* facade = MakeFacade();
    facade->CollectGold(BigNumber(100));
    facade->AddShaft(1);
    facade->ForceSave();

    // The save's journal cannot be made (its file is a folder): nothing of the new save lands.
    const std::string journal = FileSystemStorage::FileNameOf(SaveSetStorage::JOURNAL_KEY);
    std::filesystem::create_directory(Folder.File(journal));
    facade->CollectGold(BigNumber(100));
    facade->AddShaft(1);
    facade->ForceSave();
    // The completed count stays at 1, from the save before the folder was made. The error is
    // caught, logged and counted by the facade, so ForceSave returns normally.
    EXPECT_EQ(facade->CompletedSaves(), 1);
    EXPECT_EQ(facade->FailedSaves(), 1);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[GameDataManager] Error in SaveAllData: "));
    // Gold and shafts live in different entries; checking both shows that no half of the new save
    // was mixed into the old one.
    EXPECT_EQ(StoredGold(Stored("USER_DATA", "user_data")), "100");
    EXPECT_EQ(Stored("FACILITY_DATA", "facility_list").size(), 1u);

    // Once the disk takes writes again, the next save writes all of it.
    std::filesystem::remove(Folder.File(journal));
    // Nothing is collected or added again, so 200 gold and two shafts can only come from changes
    // that stayed in memory after the failed save.
    facade->ForceSave();
    EXPECT_EQ(facade->CompletedSaves(), 2);
    EXPECT_EQ(StoredGold(Stored("USER_DATA", "user_data")), "200");
    EXPECT_EQ(Stored("FACILITY_DATA", "facility_list").size(), 2u);
    // A finished save removes its journal. Left behind, it would be taken at the next start for a
    // save that was cut short.
    EXPECT_FALSE(std::filesystem::exists(Folder.File(journal)));
    EXPECT_EQ(NextStartFacade()->GetCurrentGold(), BigNumber(200));
}

TEST_F(GameDataManagerTest, TheNextStartFinishesASaveThatAKillCutShortAfterItsJournal) {
    GameDataManager* facade = MakeFacade();
    facade->CollectGold(BigNumber(100));
    facade->ForceSave();
    const std::string userFile = FileSystemStorage::FileNameOf("user_data");
    // Keeps the bytes of the first save's user entry, with 100 gold, to put them back once the
    // second save has replaced them.
    const auto older = dv::FileSystem::Get().ReadAtMost(Folder.Path, userFile, 1 << 20);
    facade->CollectGold(BigNumber(200));
    facade->AddShaft(1);
    facade->ForceSave();

    // The kill came after the journal of the second save and its facility entry were written.
    SaveSetStorage::Entries newer;
    // The journal is built from the files of the second save, so this has to happen before the
    // older user file goes back; otherwise it would carry 100 gold too. Journal entries are keyed
    // by prefix and key, while file names come from the key alone.
    for (const auto& [prefix, key] :
         std::vector<std::pair<std::string, std::string>>{{"FACILITY_DATA", "facility_list"},
                                                          {"FOREMAN_DATA", "foreman_list"},
                                                          {"USER_DATA", "user_data"},
                                                          {"TUTORIAL_DATA", "tutorial_data"},
                                                          {"GAME_PROGRESS", "game_progress"}})
        newer[{prefix, key}] =
            *dv::FileSystem::Get().ReadAtMost(Folder.Path, FileSystemStorage::FileNameOf(key), 1 << 20);
    dv::FileSystem::Get().WriteAtomic(Folder.Path, userFile, *older);
    dv::FileSystem::Get().WriteAtomic(Folder.Path, FileSystemStorage::FileNameOf(SaveSetStorage::JOURNAL_KEY),
                                      SaveSetStorage::EncodeJournal(newer));
    // Confirms the torn state before the next start: user data from the first save beside a
    // journal of the second.
    ASSERT_EQ(StoredGold(Stored("USER_DATA", "user_data")), "100");

    GameDataManager* next = NextStartFacade();
    // Replaying the journal brings back 100 + 200 = 300, which again fits the one shaft of the
    // same save. The journal is then removed, so it cannot be replayed over later saves.
    EXPECT_EQ(next->GetCurrentGold(), BigNumber(300));
    EXPECT_EQ(next->GetAllShafts(1).size(), 1u);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "[SaveSetStorage] Finished a save that was cut short"));
    EXPECT_FALSE(dv::FileSystem::Get().Exists(Folder.Path,
                                              FileSystemStorage::FileNameOf(SaveSetStorage::JOURNAL_KEY)));
}

TEST_F(GameDataManagerTest, TheWebPlayerSavesIntoPreferenceEntries) {
    // The switch comes before the facade is made, so that the facade starts out on the web
    // player's storage.
    BecomeWebPlayer();
    GameDataManager* facade = MakeFacade();
    facade->CollectGold(BigNumber(321));
    facade->ForceSave();
    // Preference names join prefix and key with an underscore, unlike the file names, which leave
    // the prefix out.
    for (const char* entry :
         {"FACILITY_DATA_facility_list", "FOREMAN_DATA_foreman_list", "USER_DATA_user_data",
          "TUTORIAL_DATA_tutorial_data", "GAME_PROGRESS_game_progress"})
        EXPECT_TRUE(dv::Preferences::Get().HasKey(entry)) << entry;
    EXPECT_EQ(dv::FileSystem::Get().List(Folder.Path), std::vector<std::string>{"preferences.json"});

    Folder.ResetPreferences();  // the next run reads the preference file from disk
    EXPECT_EQ(NextStartFacade()->GetCurrentGold(), BigNumber(321));
}

}  // namespace
}  // namespace deepvein
