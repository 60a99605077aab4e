#pragma once
// A building of the mine: a shaft, the elevator or the warehouse. It holds its
// saved record, the upgrade row of its level, the unlock row of its step and its
// foreman; it creates and owns its miners, its ore pile and ore collector, and
// drives its own panel (level, price, buttons, stored gold, foreman panel).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/common/BigNumber.h"
#include "game/data/GameDataManager.h"
#include "game/locale/LocaleExtensions.h"
#include "game/mine/miners/MinerSite.h"
#include "game/records/LocalMinerModifier.h"
#include "game/statics/StaticRows.h"

namespace dv {
class Button;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
class Text;
}  // namespace dv

namespace deepvein {

class BaseMiner;
class CharacterAnimation;
class ForemanUI;
class OreCollector;
class OreStorage;
class TutorialHand;
class WorldTapArea;

/// Base of Shaft, Elevator and Warehouse.
class BaseFacility : public MinerSite {
public:
    using ForemanPtr = GameDataManager::ForemanPtr;
    using RowPtr = std::shared_ptr<BaseUpgradeStatic>;

    /// Drawing order of the miners added with a positive index, and the gap between two of them.
    static constexpr int MINER_ORDER = 1000;
    static constexpr int MINER_ORDER_GAP = 200;

    // --- template -----------------------------------------------------------
    /// Sprites registered for camera culling.
    std::vector<dv::Handle<dv::SpriteRenderer>> _sprites;
    /// Parent of new miners; the facility itself when empty.
    dv::Handle<dv::SceneObject> _minerParent;
    /// Name of the miner template.
    std::string _minerPrefab;
    /// Tap area of the facility.
    dv::Handle<WorldTapArea> _btnClick;
    /// The upgrade button and its greyed twin; both try the upgrade.
    dv::Handle<dv::Button> _btnUpgrade;
    dv::Handle<dv::Button> _btnUpgradeDisable;
    dv::Handle<dv::Text> _txtLevel;
    dv::Handle<dv::Text> _txtLevelCost;
    dv::Handle<dv::Text> _txtLevelDisable;
    dv::Handle<dv::Text> _txtLevelCostDisable;
    /// Gold lying in the facility.
    dv::Handle<dv::Text> _txtDepositGold;
    dv::Handle<ForemanUI> _foremanUI;
    /// The foreman character.
    dv::Handle<CharacterAnimation> _foreman;
    /// Work effect and upgrade effect.
    dv::Handle<dv::ParticleSystem> _particle;
    dv::Handle<dv::ParticleSystem> _upgradeParticle;
    dv::Handle<TutorialHand> _tutorialHand;

    // --- operations ---------------------------------------------------------
    /// Takes the record, places the facility at a local position (scale 1), readies the collector.
    virtual void Initialize(FacilityPtr inData, dv::Vector3 inPosition);
    /// Shows the look that fits the record.
    virtual void UpdateShaftVisuals();
    /// Takes a record: its rows, its foreman, the panel, the miners.
    virtual void SyncData(FacilityPtr inData);
    /// Hands a new miner its record, row, facility and modifier.
    virtual void InitializeMiner(BaseMiner* inMiner);
    /// Creates or removes miners until there are as many as the row says, then re-syncs all.
    virtual void SyncMiners();
    virtual void CreateNewMiner() = 0;
    virtual void RemoveLastMiner() = 0;
    /// The modifier of the foreman (all 1 without an active one), handed to the miners.
    virtual void UpdateForemanEffects();
    virtual void OnForemanEffectsUpdated();
    /// Either upgrade button: pays the current row's price for one level more.
    virtual void OnUpgrade();
    /// Level, price and stored gold texts; restarts the pile sync when the gold changed.
    void UpdateDisplay() override;
    /// The work effect (once per dig swing for a shaft).
    void PlayEffect() override;
    virtual void PlayUpgradeEffect();

    /// A foreman record exists / exists and its boost runs.
    bool HasForeman() const override { return _foremanData != nullptr; }
    bool HasActiveForeman() const;
    /// The hire button: pays the unlock row's foreman price for a Junior with a mining boost.
    void EquipForeman();
    /// Hires a foreman of a rank and boost; an idle crew goes to work if there was none before.
    void AssignForeman(EForemanRank inRank, EForemanBoostType inBoostType, int inLevel);
    /// The activate button: starts the boost when the foreman is ready.
    void ActivateForeman();
    /// A tap on the facility or one of its miners: idle miners set off on a tapped trip.
    void OnClick() override;
    /// Shows the tutorial hand while the facility kind has not been tapped yet.
    void UpdateTutorialHand();
    /// The foreman character plays a state, if there is one.
    void PlayForemanAnimation(std::string_view inName) override;

    const FacilityPtr& Data() const override { return _data; }
    const RowPtr& CurrentStatic() const { return _currentStatic; }
    const std::shared_ptr<StepUnlockStatic>& UnlockStatic() const { return _unlockStatic; }
    const ForemanPtr& ForemanData() const { return _foremanData; }
    const LocalMinerModifier& CurrentModifier() const { return _currentModifier; }
    const std::vector<dv::Handle<BaseMiner>>& Miners() const override { return _miners; }
    /// The price of the next level, or none at the last level.
    bool IsMaxLevel() const;
    /// True the first time a zero work rate of the current row is met, so it is reported once.
    bool ReportZeroRate() override;
    /// Gold the pile shows in full: the row's capacity x 6 (the elevator's: x 1).
    virtual BigNumber StorageReference() const;
    /// Colour step of the ore the pile shows.
    virtual int StorageStep() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Creates a miner from the template near the start point and hands it the facility.
    template <class T>
    T* CreateMiner() {
        return dynamic_cast<T*>(CreateMinerObject());
    }
    /// The miner of the template (null, logged, when it has none), placed and initialised.
    BaseMiner* CreateMinerObject();
    /// Restarts the pile sync.
    void RestartStorageSync();
    /// Makes the pile show gold in proportion to the record, one item per frame.
    virtual dv::Routine Co_SyncStorage();
    /// Shafts and the warehouse: an open record whose row has more miners than made adds them
    /// (an upgrade never removes any), then every miner takes the record, the row and the modifier.
    void SyncCrew();
    /// A new miner under a foreman: every idle miner goes to work, at once for index 0 or less,
    /// else drawn in front by the index and sent after inWait seconds.
    void SendIdleMiners(int inIndex, float inWait);
    static dv::Routine Co_SendLater(dv::Handle<BaseMiner> inMiner, float inSeconds);
    /// Makes one miner at a creation index; the elevator has its one operator instead.
    virtual void AddMiner(int /*inIndex*/) {}
    /// The developer overlay's switch empties the elevator's pile and shows "0" as its deposit.
    bool ElevatorPileZeroed() const;
    /// Shows exactly one of the upgrade button and its twin (MAX keeps the twin).
    void DecideUpgradeButtons(const BigNumber& inGold);
    /// The game data facade, or null.
    static GameDataManager* Facade();
    /// The not-enough-gold toast.
    static void ShowNeedGold();
    /// Hands the foreman panel the facility's activate and hire operations.
    void HookForemanPanel();
    /// Shows the foreman (or the hire offer) on the panel.
    void RefreshForemanPanel();
    /// Turns the panel's per-frame work on or off.
    void SetForemanPanelActive(bool inActive);
    /// Readies the collector with the facility's pile and ore parent.
    void InitializeCollector();

    std::vector<dv::Handle<BaseMiner>> _miners;
    int _currentMinerCount = 0;
    FacilityPtr _data;
    RowPtr _currentStatic;
    RowPtr _nextStatic;
    std::shared_ptr<StepUnlockStatic> _unlockStatic;
    ForemanPtr _foremanData;
    LocalMinerModifier _currentModifier;
    BigNumber _lastGoldAmount{-1};
    std::optional<LocaleExtensions::LanguageWatch> _languageWatch;
    BigNumber _prevGold{-1};
    int _prevMinerCnt = 0;
    bool _zeroRateReported = false;
};

}  // namespace deepvein
