/*
 * Owns the managers of the five stores and saves them as one set. Awake builds the managers and
 * Initialize loads them; until a load has succeeded, SaveAllData writes nothing. Changes to
 * records come back through the managers' OnDataChanged and set one pending flag, which Update
 * turns into a save once SAVE_INTERVAL has passed; losing focus, pausing, low memory and quitting
 * save at once. Time away is measured in clock ticks, at loading and between frames, and adds up
 * in the user data until PayTimeAway takes it off.
 */
#include "game/data/GameDataManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/data/DefaultEncryptionKeyProvider.h"
#include "game/data/FileSystemStorage.h"
#include "game/data/LocalTicks.h"
#include "game/data/PreferencesStorage.h"
#include "game/data/SaveSetStorage.h"

namespace deepvein {

// Only looks for the facade, and gives null when there is no engine, so callers can ask at any
// time.
GameDataManager* GameDataManager::Existing() {
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    return engine ? engine->FindObjectOfType<GameDataManager>(true) : nullptr;
}

// Missing text, malformed JSON (parsed with exceptions off) and a missing or non-string member all
// give an empty key. DefaultEncryptionKeyProvider refuses that with an exception, so the problem
// surfaces in InitializeManagers.
std::string GameDataManager::MASTER_KEY() {
    const auto text = dv::Resources::LoadText("BuildSettings");
    if (!text) return {};
    const Json settings = Json::parse(*text, nullptr, false);
    if (!settings.is_object()) return {};
    const auto key = settings.find("MASTER_KEY");
    return key != settings.end() && key->is_string() ? key->get<std::string>() : std::string();
}

void GameDataManager::Awake() {
    dv::SingletonMono<GameDataManager>::Awake();
    try {
        InitializeManagers();
    } catch (const std::exception& e) {
        // Initialize() tries again and passes the failure on to the start sequence.
        dv::Log::Error(std::string(LOG_TAG) + " Error in InitializeManagers: " + e.what());
    }
}

// Builds everything anew but loads nothing. The key provider and the storage come first: if either
// throws during the first build, _userManager stays null, and that is how LoadManagers knows to
// build again.
void GameDataManager::InitializeManagers() {
    auto keyProvider = std::make_shared<DefaultEncryptionKeyProvider>(MASTER_KEY());
    // Five derivations one after another would hold up the first frame of a saved mine.
    keyProvider->DeriveAhead({FacilityDataManager::PREFIX, ForemanDataManager::PREFIX,
                              UserDataManager::PREFIX, deepvein::TutorialManager::PREFIX,
                              deepvein::GameProgressManager::PREFIX});
    std::shared_ptr<IStorageStrategy> inner;
    if (dv::Application::Platform() == dv::EPlatform::Web)
        inner = std::make_shared<PreferencesStorage>();
    else
        inner = std::make_shared<FileSystemStorage>(dv::Application::PersistentDataPath());
    // All five managers must share this one object, since BeginSet and CommitSet only group what
    // is written through it.
    _saveSet = std::make_shared<SaveSetStorage>(std::move(inner));
    const std::shared_ptr<IStorageStrategy> storage = _saveSet;

    _facilityManager = std::make_unique<FacilityDataManager>(keyProvider, storage);
    _foremanManager = std::make_unique<ForemanDataManager>(keyProvider, storage);
    _userManager = std::make_unique<UserDataManager>(keyProvider, storage);
    _tutorialManager = std::make_unique<deepvein::TutorialManager>(keyProvider, storage);
    _gameProgressManager = std::make_unique<deepvein::GameProgressManager>(keyProvider, storage);

    // Newly built managers have no listeners, so the handler is added on each build.
    auto handler = [this] { HandleDataChanged(); };
    _facilityManager->OnDataChanged.Add(handler);
    _foremanManager->OnDataChanged.Add(handler);
    _userManager->OnDataChanged.Add(handler);
    _tutorialManager->OnDataChanged.Add(handler);
    _gameProgressManager->OnDataChanged.Add(handler);
}

// The flag is set before the event is raised, so a listener that calls SaveAllData(false) finds
// the change pending.
void GameDataManager::HandleDataChanged() {
    _hasPendingChanges = true;
    OnDataChanged.Raise();
}

// Loads all stores or throws on the first failure. _isLoaded is set last, so a first load that
// stops halfway leaves saving blocked.
void GameDataManager::LoadManagers() {
    if (!_userManager) InitializeManagers();
    // A save cut short by a kill is finished before anything reads the stores.
    _saveSet->Recover();
    _facilityManager->Initialize();
    _foremanManager->Initialize();
    _userManager->Initialize();
    _tutorialManager->Initialize();
    _gameProgressManager->Initialize();
    // The save interval counts from here. Clearing the flag after the loads means that changes
    // reported while loading do not count as pending.
    _lastSaveTime = dv::Time::GameTime();
    _hasPendingChanges = false;
    _isLoaded = true;
}

void GameDataManager::MeasureAbsenceSinceStamp() {
    // Measured as the stores load, before anything can save and renew the stamp, so a run that
    // never reaches the mine still keeps the time away owed.
    const std::int64_t stamp = GetUserData().OfflineTime;
    // Set before the early return, so the frame check has a starting point even on a first run
    // without a stamp.
    _lastFrameTicks = LocalTicks::Now();
    if (stamp <= 0 || stamp > LocalTicks::MAX_TICKS) return;
    // Whole seconds only: a stamp 90.7 seconds old owes 90. A stamp ahead of the clock gives zero
    // or less, which OweTimeAway ignores.
    OweTimeAway((_lastFrameTicks - stamp) / LocalTicks::TICKS_PER_SECOND);
}

// Catches time that passes while the game is loaded but gets no frames, such as a suspended
// application. A gap over the threshold is owed in full, not just the part above it.
void GameDataManager::MeasureGapSinceLastFrame() {
    const std::int64_t now = LocalTicks::Now();
    const std::int64_t last = _lastFrameTicks;
    _lastFrameTicks = now;
    // Without an earlier frame or load there is nothing to measure from. A clock set back gives a
    // negative gap, which fails the test below.
    if (last <= 0) return;
    const std::int64_t gap = now - last;
    if (gap > static_cast<std::int64_t>(AWAY_GAP_SECONDS * LocalTicks::TICKS_PER_SECOND))
        OweTimeAway(gap / LocalTicks::TICKS_PER_SECOND);
}

void GameDataManager::OweTimeAway(std::int64_t inSeconds) {
    if (inSeconds <= 0 || !_userManager) return;
    UpdateUserData([&](LocalUserData& ioData) {
        // A negative saved total counts as 0 before adding, so -5 and 60 more make 60, not 55.
        ioData.OwedOfflineSeconds = std::max<std::int64_t>(0, ioData.OwedOfflineSeconds) + inSeconds;
    });
    dv::Log::Info(std::string(LOG_TAG) + " Time away owed: " + std::to_string(inSeconds) + " s (" +
                  std::to_string(GetUserData().OwedOfflineSeconds) + " s in all)");
}

// Pays for part or all of the owed time: 7200 seconds owed and 3600 paid leave 3600. Gold and owed
// seconds change in one update and are saved at once, so a save holds both or neither.
void GameDataManager::PayTimeAway(std::int64_t inSeconds, const BigNumber& inAmount) {
    if (!_userManager) return;
    UpdateUserData([&](LocalUserData& ioData) {
        if (inAmount > BigNumber(0)) ioData.Gold = ioData.Gold + inAmount;
        ioData.OwedOfflineSeconds = std::max<std::int64_t>(0, ioData.OwedOfflineSeconds - inSeconds);
    });
    SaveAllData(true);
}

void GameDataManager::Initialize() {
    try {
        LoadManagers();
        MeasureAbsenceSinceStamp();
    } catch (const std::exception& e) {
        dv::Log::Error(std::string(LOG_TAG) + " Error in Initialize: " + e.what());
        Clear();  // a failure of this second loading is passed on as it is
        // The first error goes on to the caller even when the second load worked, so the start
        // sequence still learns that something failed.
        throw;
    }
}

// Replaces the managers and reads the stores again; it deletes no saved data. Pointers to the old
// managers are invalid afterwards.
void GameDataManager::Clear() {
    // Reset first, so that a reload that throws leaves saving blocked.
    _isLoaded = false;
    _facilityManager.reset();
    _foremanManager.reset();
    _userManager.reset();
    _tutorialManager.reset();
    _gameProgressManager.reset();
    InitializeManagers();
    LoadManagers();
    // LoadManagers has just cleared the flag; setting it again makes Update write the reloaded
    // state after the next interval.
    _hasPendingChanges = true;
    OnDataChanged.Raise();
}

// Failures do not reach the caller; they are logged and counted. The pending flag and the last
// save time change only on success, so after a failure Update tries a pending change again.
void GameDataManager::SaveAllData(bool inImmediate) {
    // A forced save goes ahead without pending changes, because it also renews the offline stamp.
    if (!_hasPendingChanges && !inImmediate) return;
    if (!_isLoaded) {
        // Managers that never loaded hold nothing but defaults: writing them would wipe the saves.
        dv::Log::Warning(std::string(LOG_TAG) + " SaveAllData skipped: the saved data was never loaded");
        return;
    }
    try {
        // The save's own moment goes into the record it writes. A stamp ahead of the clock (the
        // clock was set back) stays: no time counts as away until the clock passes it again.
        auto& stamp = _userManager->GetUserData().OfflineTime;
        stamp = std::max(stamp, LocalTicks::Now());
        // The five stores are one save: written together or, if any of them fails, not at all.
        _saveSet->BeginSet();
        bool encoded = _facilityManager->SaveData();
        // SaveData stands before && so that it runs even when an earlier store has failed.
        // Swapping the operands would skip the remaining stores; the result is true only if all
        // five succeed.
        encoded = _foremanManager->SaveData() && encoded;
        encoded = _userManager->SaveData() && encoded;
        encoded = _tutorialManager->SaveData() && encoded;
        encoded = _gameProgressManager->SaveData() && encoded;
        if (!encoded) {
            _saveSet->AbandonSet();
            throw std::runtime_error("a store could not be written; the previous save stays");
        }
        _saveSet->CommitSet();
        _lastSaveTime = dv::Time::GameTime();
        _hasPendingChanges = false;
        ++_completedSaves;
        if (dv::Trace::Enabled())
            dv::Trace::Emit("save", {{"immediate", inImmediate}, {"count", _completedSaves}});
    } catch (const std::exception& e) {
        // Covers exceptions from a store or the commit as well. After the throw above, this is the
        // second AbandonSet for the same set.
        _saveSet->AbandonSet();
        ++_failedSaves;
        dv::Log::Error(std::string(LOG_TAG) + " Error in SaveAllData: " + e.what());
    }
}

// The checks allow for managers that could not be built.
void GameDataManager::DeleteAllData() {
    if (_facilityManager) _facilityManager->Clear();
    if (_foremanManager) _foremanManager->Clear();
    if (_userManager) _userManager->Clear();
    if (_tutorialManager) _tutorialManager->Clear();
    if (_gameProgressManager) _gameProgressManager->Clear();
    dv::Application::Quit();
}

void GameDataManager::Update() {
    // Measured before the save check, so time owed in this frame can be part of a save in the same
    // frame. Before loading there is no user data to add it to.
    if (_isLoaded) MeasureGapSinceLastFrame();
    if (_hasPendingChanges && dv::Time::GameTime() - _lastSaveTime >= SAVE_INTERVAL) SaveAllData(false);
    if (_foremanManager) _foremanManager->Update();
}

void GameDataManager::OnApplicationFocus(bool inHasFocus) {
    // A repeated report of the same state is ignored, so one loss of focus saves once.
    if (inHasFocus == _focusStatus) return;
    _focusStatus = inHasFocus;
    if (!inHasFocus) SaveAllData(true);
}

void GameDataManager::OnApplicationPause(bool inPaused) {
    if (inPaused) SaveAllData(true);
}

void GameDataManager::OnApplicationLowMemory() {
    SaveAllData(true);
}

void GameDataManager::OnApplicationQuit() {
    // Saved before the base class handles the quit, while the managers are still in place.
    SaveAllData(true);
    dv::SingletonMono<GameDataManager>::OnApplicationQuit();
}

void GameDataManager::CollectFacilityGold(const FacilityPtr& inFacility, const BigNumber& inAmount) {
    // Zero is let through and still files the record, which reports a change.
    if (!inFacility || inAmount < BigNumber(0)) return;
    inFacility->CollectGold(inAmount);
    _facilityManager->SaveFacility(inFacility);
}

// Takes gold from the facility, all or nothing: with 50 held, 50 succeeds and 51 returns false
// without touching the record.
bool GameDataManager::DepositFacilityGold(const FacilityPtr& inFacility, const BigNumber& inAmount) {
    if (!inFacility || inAmount < BigNumber(0) || inAmount > inFacility->Gold) return false;
    inFacility->DepositGold(inAmount);
    _facilityManager->SaveFacility(inFacility);
    return true;
}

// Raises the level by one; no price is taken and no upper limit is checked here.
void GameDataManager::UpgradeFacility(const FacilityPtr& inFacility) {
    if (!inFacility) return;
    inFacility->Level += 1;
    _facilityManager->SaveFacility(inFacility);
}

// The shafts come in the order of All(), which need not be step order. The pointers are the shared
// records, so changes through them reach the store's own.
std::vector<GameDataManager::FacilityPtr> GameDataManager::GetAllShafts(int inMapId) const {
    std::vector<FacilityPtr> shafts;
    for (const auto& record : _facilityManager->All())
        if (record->MapId == inMapId && record->Type == FacilityType::Shaft) shafts.push_back(record);
    return shafts;
}

// Counts the shafts and does not look at their steps: none or one gives 1, three give 3.
int GameDataManager::GetCurrentShaftStep(int inMapId) const {
    const int count = static_cast<int>(GetAllShafts(inMapId).size());
    return count < 2 ? 1 : count;
}

// One above the highest step, so a gap is not filled: steps 1, 2 and 5 give 6. This keeps a new
// shaft from taking the step of an existing one.
int GameDataManager::GetNextShaftStep(int inMapId) const {
    const auto shafts = GetAllShafts(inMapId);
    if (shafts.empty()) return 1;
    int highest = shafts.front()->Step;
    for (const auto& shaft : shafts) highest = std::max(highest, shaft->Step);
    return highest + 1;
}

// The new shaft starts at level 1 without gold. The returned pointer is the filed record itself.
GameDataManager::FacilityPtr GameDataManager::AddShaft(int inMapId) {
    auto shaft = std::make_shared<LocalUserFacility>(inMapId, FacilityType::Shaft, GetNextShaftStep(inMapId),
                                                     1, BigNumber(0));
    _facilityManager->SaveFacility(shaft);
    return shaft;
}

void GameDataManager::CollectGold(const BigNumber& inAmount) {
    if (inAmount < BigNumber(0)) return;
    UpdateUserData([&](LocalUserData& ioData) { ioData.Gold = ioData.Gold + inAmount; });
}

// Takes gold from the player, all or nothing: 100 of 100 leaves 0, while 101 returns false and
// changes nothing. Callers must check the result before granting what was paid for.
bool GameDataManager::DepositGold(const BigNumber& inAmount) {
    if (inAmount < BigNumber(0) || inAmount > GetCurrentGold()) return false;
    UpdateUserData([&](LocalUserData& ioData) { ioData.Gold = ioData.Gold - inAmount; });
    return true;
}

namespace {

// A volume within 0 to 1, or none for a value that is no number. Out of range, the
// saved float would become a JSON null and read back as 0.
std::optional<float> ValidVolume(float inVolume, const char* inName) {
    // Tested before the clamp, whose comparisons cannot order a NaN. Infinities are clamped like
    // other values: 1.5 and infinity become 1, -0.2 becomes 0.
    if (std::isnan(inVolume)) {
        dv::Log::Error(std::string(GameDataManager::LOG_TAG) + " " + inName + " is not a number; unchanged");
        return std::nullopt;
    }
    return std::clamp(inVolume, 0.f, 1.f);
}

}  // namespace

void GameDataManager::SetBgmVolume(float inVolume) {
    if (const auto volume = ValidVolume(inVolume, "SetBgmVolume"))
        UpdateUserData([&](LocalUserData& ioData) { ioData.BgmVolume = *volume; });
}

void GameDataManager::SetSfxVolume(float inVolume) {
    if (const auto volume = ValidVolume(inVolume, "SetSfxVolume"))
        UpdateUserData([&](LocalUserData& ioData) { ioData.SfxVolume = *volume; });
}

void GameDataManager::SetVibration(bool inEnabled) {
    UpdateUserData([&](LocalUserData& ioData) { ioData.IsVibration = inEnabled; });
}

bool GameDataManager::IsStageCleared(GameType inKind, int inStageId) {
    const auto data = GetGameData<StageProgressData>(inKind);
    return std::find(data.ClearedStages.begin(), data.ClearedStages.end(), inStageId) !=
           data.ClearedStages.end();
}

// Works on a copy of the progress data, so nothing is kept until SaveGameData at the end. Clearing
// a stage again does not list it twice.
void GameDataManager::SetStageCleared(GameType inKind, int inStageId, bool inCleared, int inStars) {
    auto data = GetGameData<StageProgressData>(inKind);
    if (inCleared) {
        if (std::find(data.ClearedStages.begin(), data.ClearedStages.end(), inStageId) ==
            data.ClearedStages.end())
            data.ClearedStages.push_back(inStageId);
        auto stars = data.StageStars.find(inStageId);
        // Stars only rise: after 2, a result of 3 is stored and a later 1 is ignored.
        if (stars == data.StageStars.end() || stars->second < inStars) data.StageStars[inStageId] = inStars;
    } else {
        // Only the cleared mark goes; the stars and score stay recorded.
        std::erase(data.ClearedStages, inStageId);
    }
    SaveGameData(inKind, data);
}

// A stage without an entry reads 0, the same as one finished with no stars.
int GameDataManager::GetStageStars(GameType inKind, int inStageId) {
    const auto data = GetGameData<StageProgressData>(inKind);
    const auto it = data.StageStars.find(inStageId);
    return it == data.StageStars.end() ? 0 : it->second;
}

int GameDataManager::GetStageScore(GameType inKind, int inStageId) {
    const auto data = GetGameData<StageProgressData>(inKind);
    const auto it = data.StageScores.find(inStageId);
    return it == data.StageScores.end() ? 0 : it->second;
}

void GameDataManager::SetStageScore(GameType inKind, int inStageId, int inScore) {
    auto data = GetGameData<StageProgressData>(inKind);
    const auto it = data.StageScores.find(inStageId);
    // An equal or lower score returns without saving. A first score is stored whatever its value.
    if (it != data.StageScores.end() && it->second >= inScore) return;
    data.StageScores[inStageId] = inScore;
    SaveGameData(inKind, data);
}

// Gives 0 when no stage is cleared.
int GameDataManager::GetHighestClearedStage(GameType inKind) {
    const auto data = GetGameData<StageProgressData>(inKind);
    int highest = 0;
    for (int stage : data.ClearedStages) highest = std::max(highest, stage);
    return highest;
}

void GameDataManager::SetHighScore(GameType inKind, int inScore) {
    // An equal score is not written again.
    if (inScore > GetHighScore(inKind)) SetGameValue(inKind, "HighScore", inScore);
}

}  // namespace deepvein
