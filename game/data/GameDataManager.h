#pragma once
// The one place through which the game reads and changes the player's saved state.
// It owns the five data managers, moves gold with the rule that no purse goes below
// zero, and saves everything together: 30 s after the first unsaved change, and at
// once on focus loss, pause and quit.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SingletonMono.h"
#include "game/data/FacilityDataManager.h"
#include "game/data/ForemanDataManager.h"
#include "game/data/GameProgressManager.h"
#include "game/data/StageProgressData.h"
#include "game/data/TutorialManager.h"
#include "game/data/UserDataManager.h"

namespace deepvein {

class SaveSetStorage;

/// The game data facade, a single instance for the whole run.
class GameDataManager : public dv::SingletonMono<GameDataManager> {
public:
    /// Starts every message of the facade.
    static constexpr const char* LOG_TAG = "[GameDataManager]";
    /// Seconds of game time between the first unsaved change and its save.
    static constexpr double SAVE_INTERVAL = 30.0;

    /// Records are shared: every holder sees changes made through another.
    using FacilityPtr = std::shared_ptr<LocalUserFacility>;
    using ForemanPtr = std::shared_ptr<LocalUserFacilityForeman>;

    /// The facade if the running engine has one, also once it has quit (when Instance gives none);
    /// never makes one, for readers that only look. Null without an engine.
    static GameDataManager* Existing();

    /// The master key of the stores, from the "BuildSettings" resource (member "MASTER_KEY");
    /// empty when the resource lacks it.
    static std::string MASTER_KEY();

    /// Builds key provider, storage and the five managers; loads nothing.
    void InitializeManagers();
    /// Loads all managers; the autosave clock starts now. Called once by the start sequence.
    void Initialize();
    /// Saves all managers if changes are pending or inImmediate is set; nothing before the
    /// data has been loaded, so an early quit cannot overwrite the saves with defaults.
    void SaveAllData(bool inImmediate);
    /// Saves at once, whatever is pending.
    void ForceSave() { SaveAllData(true); }
    /// New managers loaded from storage; marks changes pending.
    void Clear();
    /// Resets every manager's saved data, then asks the application to quit.
    void DeleteAllData();

    FacilityDataManager* FacilityManager() const { return _facilityManager.get(); }
    ForemanDataManager* ForemanManager() const { return _foremanManager.get(); }
    UserDataManager* UserManager() const { return _userManager.get(); }
    deepvein::TutorialManager* TutorialManager() const { return _tutorialManager.get(); }
    deepvein::GameProgressManager* GameProgressManager() const { return _gameProgressManager.get(); }

    // Facilities.
    FacilityPtr GetFacility(int inStep) const { return _facilityManager->GetFacility(inStep); }
    /// The facilities of a map and type, by step.
    std::map<int, FacilityPtr> GetFacilitiesByType(int inMapId, FacilityType inType) const {
        return _facilityManager->GetFacilitiesByType(inMapId, inType);
    }
    /// The elevator or the warehouse of a map.
    FacilityPtr GetSingleFacility(int inMapId, FacilityType inType) const {
        return _facilityManager->GetSingleFacility(inMapId, inType);
    }
    /// Sets the facility's gold; a negative target is refused.
    void UpdateFacilityGold(const FacilityPtr& inFacility, const BigNumber& inTargetValue) {
        _facilityManager->UpdateFacilityGold(inFacility, inTargetValue);
    }
    /// Adds to the facility's gold; a negative amount is ignored.
    void CollectFacilityGold(const FacilityPtr& inFacility, const BigNumber& inAmount);
    /// Takes gold out of the facility; false (nothing changes) for a negative amount or more than it holds.
    bool DepositFacilityGold(const FacilityPtr& inFacility, const BigNumber& inAmount);
    /// One level up, filed at once.
    void UpgradeFacility(const FacilityPtr& inFacility);
    /// The shafts of the map in filing order.
    std::vector<FacilityPtr> GetAllShafts(int inMapId) const;
    /// The number of shafts of the map, but at least 1.
    int GetCurrentShaftStep(int inMapId) const;
    /// One past the highest shaft step of the map; 1 for a map without shafts.
    int GetNextShaftStep(int inMapId) const;
    FacilityPtr GetShaft(int /*inMapId*/, int inStep) const { return GetFacility(inStep); }
    FacilityPtr GetNextShaft(int inMapId) const { return GetFacility(GetCurrentShaftStep(inMapId)); }
    /// Files a new open level-1 shaft at the next step of the map and returns it.
    FacilityPtr AddShaft(int inMapId);

    // Foremen.
    ForemanPtr GetForeman(const FacilityPtr& inFacility) const {
        return _foremanManager->GetForeman(inFacility);
    }
    void SaveForeman(const ForemanPtr& inForeman) { _foremanManager->SaveForeman(inForeman); }
    void RemoveForeman(const FacilityPtr& inFacility) { _foremanManager->RemoveForeman(inFacility); }

    // The player record and gold.
    LocalUserData& GetUserData() const { return _userManager->GetUserData(); }
    /// Changes the player record and reports the change.
    void UpdateUserData(const std::function<void(LocalUserData&)>& inUpdateAction) {
        _userManager->UpdateUserData(inUpdateAction);
    }
    BigNumber GetCurrentGold() const { return GetUserData().Gold; }
    /// Adds to the player's gold; a negative amount is ignored.
    void CollectGold(const BigNumber& inAmount);
    /// Takes gold from the player; false (nothing changes) for a negative amount or more than there is.
    bool DepositGold(const BigNumber& inAmount);
    /// Volumes are kept within 0 to 1 (a larger or smaller value is held at the end it
    /// passed); a value that is no number is refused (logged) and the volume stays.
    void SetBgmVolume(float inVolume);
    void SetSfxVolume(float inVolume);
    void SetVibration(bool inEnabled);
    /// The fixed offline earning rate: 1000 a second.
    BigNumber GetEarningsPerSecond() const { return {1000}; }

    // Time away: owed from the moment it is measured until the save that pays it.
    /// A gap between two frames' wall-clock moments longer than this is time away (a suspended
    /// app, a hidden tab, a machine asleep); focus loss alone, while frames run, is not.
    static constexpr double AWAY_GAP_SECONDS = 5;
    /// Adds whole seconds of time away to what the player is owed (logged); nothing for 0 or less.
    void OweTimeAway(std::int64_t inSeconds);
    /// Whole seconds of time away owed and not yet paid.
    std::int64_t OwedTimeAway() const { return GetUserData().OwedOfflineSeconds; }
    /// Pays inAmount for inSeconds of the owed time in one change of the player record, and saves
    /// at once: gold and debt reach storage together. Later absences stay owed.
    void PayTimeAway(std::int64_t inSeconds, const BigNumber& inAmount);

    LocalTutorialData& GetTutorialData() const { return _tutorialManager->GetTutorialData(); }

    // Mini-game progress.
    /// The mini-game progress operations of GameProgressManager.
    template <class T>
    T GetGameData(GameType inKind) {
        return _gameProgressManager->GetGameData<T>(inKind);
    }
    template <class T>
    void SaveGameData(GameType inKind, const T& inData) {
        _gameProgressManager->SaveGameData(inKind, inData);
    }
    template <class T>
    T GetGameValue(GameType inKind, const std::string& inKey, T inDefaultValue) {
        return _gameProgressManager->GetGameValue<T>(inKind, inKey, std::move(inDefaultValue));
    }
    template <class T>
    void SetGameValue(GameType inKind, const std::string& inKey, const T& inValue) {
        _gameProgressManager->SetGameValue(inKind, inKey, inValue);
    }
    /// Whether the stage is among the kind's cleared stages.
    bool IsStageCleared(GameType inKind, int inStageId);
    /// Marks a stage cleared (keeping the best stars) or not cleared (stars stay).
    void SetStageCleared(GameType inKind, int inStageId, bool inCleared, int inStars);
    /// The stored best stars or score of a stage, or 0.
    int GetStageStars(GameType inKind, int inStageId);
    int GetStageScore(GameType inKind, int inStageId);
    /// Keeps the score only when it beats the stored one.
    void SetStageScore(GameType inKind, int inStageId, int inScore);
    /// The largest cleared stage id, or 0.
    int GetHighestClearedStage(GameType inKind);
    int GetHighScore(GameType inKind) { return GetGameValue<int>(inKind, "HighScore", 0); }
    /// Keeps the score only when it beats the high score.
    void SetHighScore(GameType inKind, int inScore);

    /// Saves finished since the facade was made, for reports.
    int CompletedSaves() const { return _completedSaves; }
    /// Saves that failed (logged) since the facade was made: a run with any ends with an error.
    int FailedSaves() const { return _failedSaves; }
    bool HasPendingChanges() const { return _hasPendingChanges; }

    /// Raised after every change that any manager reports.
    dv::Event<> OnDataChanged;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool inHasFocus) override;
    void OnApplicationPause(bool inPaused) override;
    void OnApplicationQuit() override;
    /// Saves at once: a phone short of memory may kill the game without another word.
    void OnApplicationLowMemory() override;

private:
    void HandleDataChanged();
    void LoadManagers();
    void MeasureAbsenceSinceStamp();
    void MeasureGapSinceLastFrame();

    std::unique_ptr<FacilityDataManager> _facilityManager;
    std::unique_ptr<ForemanDataManager> _foremanManager;
    std::unique_ptr<UserDataManager> _userManager;
    std::unique_ptr<deepvein::TutorialManager> _tutorialManager;
    std::unique_ptr<deepvein::GameProgressManager> _gameProgressManager;
    double _lastSaveTime = 0;
    bool _hasPendingChanges = false;
    bool _focusStatus = true;
    bool _isLoaded = false;
    int _completedSaves = 0;
    int _failedSaves = 0;
    // The wall-clock moment (local ticks) of the last frame; 0 before the first.
    std::int64_t _lastFrameTicks = 0;
    std::shared_ptr<SaveSetStorage> _saveSet;
};

}  // namespace deepvein
