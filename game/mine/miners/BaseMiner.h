#pragma once
// A worker of one facility. Every miner walks between two points of its
// facility and moves gold as a BigNumber between records; what the player sees
// (the character, the carried ore, the gauge) follows from that. Work times are
// whole seconds: load / rate in whole-number division.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/common/BigNumber.h"
#include "game/data/GameDataManager.h"
#include "game/mine/ore/OreCollector.h"
#include "game/records/LocalMinerModifier.h"
#include "game/records/MinerState.h"
#include "game/statics/StaticRows.h"

namespace dv {
class Tween;
class Text;
class SceneObject;
}  // namespace dv

namespace deepvein {

class CharacterAnimation;
class MinerSite;
class OreStorage;
class SimpleGauge;

/// Base of the three kinds of miner.
class BaseMiner : public dv::Component, public IOreMiner {
public:
    using FacilityPtr = GameDataManager::FacilityPtr;
    using RowPtr = std::shared_ptr<BaseUpgradeStatic>;

    /// The first drawing order a miner hands to its sprites.
    static constexpr int FIRST_ORDER = 1000;

    // --- template -----------------------------------------------------------
    /// Tap area on the miner; a tap acts as a tap on its facility.
    dv::Handle<dv::SceneObject> _btnClick;
    /// The ore pile the miner carries.
    dv::Handle<OreStorage> _oreStorage;
    /// Its animated character.
    dv::Handle<CharacterAnimation> _character;
    /// Work progress, shown while digging, loading and unloading.
    dv::Handle<SimpleGauge> _gauge;
    /// The load carried, as text.
    dv::Handle<dv::Text> _txtDepositGold;

    // --- run-time state -----------------------------------------------------
    /// The current trip was started by a tap.
    bool IsClickMove = false;
    /// The load being carried.
    BigNumber CurrentGold;
    /// Raised on every change of state.
    dv::Event<MinerState> OnStateChanged;

    MinerState CurrentState() const { return _currentState; }
    /// Shows the gauge exactly while working and raises OnStateChanged; nothing when unchanged.
    void SetCurrentState(MinerState inState);

    /// Load one trip carries: the row's capacity times the load boost.
    BigNumber CollectCapacity() const;
    /// Work rate: digging for shafts, loading and unloading otherwise, times the mining boost.
    BigNumber CollectPerSecond() const;
    /// Walking speed times the walking boost.
    float MoveSpeed() const;
    /// The facility's step (the ore colour of what it carries).
    int Step() const override;
    const FacilityPtr& Data() const { return _data; }
    const RowPtr& CurrentStatic() const { return _currentStatic; }
    MinerSite* ParentFacility() const { return _parentFacility.Get(); }
    /// Game-clock time of the next self-check.
    float NextCheckTime() const { return _nextCheckTime; }
    void SetNextCheckTime(float inTime) { _nextCheckTime = inTime; }

    /// Scale 1 and the record and row of the facility.
    virtual void Initialize(FacilityPtr inData, RowPtr inStatic);
    /// Takes a new record and row (after an upgrade) and shows the load.
    void SyncData(FacilityPtr inData, RowPtr inStatic);
    virtual void SetParentFacility(MinerSite* inFacility);
    /// Walks (linear, unscaled) to a point of the parent's space, offset diagonally by the miner's index;
    /// OnMoveComplete follows on arrival. A custom time above 0 replaces the walking time.
    virtual void MoveMiner(dv::Vector3 inTarget, float inCustomTime = 0);
    /// Starts a trip, or goes on with the current one.
    virtual void MoveTo() = 0;
    /// Whether a trip may start now.
    virtual bool IsGoldCollectable() = 0;
    /// Arrival at the end of a walk.
    virtual void OnMoveComplete() = 0;
    /// Once a second on the physics step: a foreman sends an idle elevator or warehouse worker.
    virtual void CheckOneSec() = 0;
    /// Takes the walking, mining and load multipliers.
    virtual void ApplyForemanEffects(const LocalMinerModifier& inModifier);
    /// The way back to the start point.
    virtual void MoveReturn() {}

    /// Seconds to walk to a point: at least 0.1, distance / speed x 0.1.
    float CalculateMoveTime(dv::Vector3 inTarget) const;
    /// Faces right for 1, left otherwise.
    void RotateMiner(int inDirection);
    /// Shows the load on the load text.
    void UpdateCurrentGold();
    /// The facility's foreman (if hired) plays "Hit".
    void PlayForemanHitAnimation();
    /// Gives every sprite of the miner, depth first, the next drawing order from this one up.
    void SetOrder(int inOrder);
    /// Plays a state on the character, if there is one.
    void PlayAnimation(std::string_view inName);
    /// The miner's place among its facility's miners (0 when alone).
    int IndexInFacility() const;
    /// A walk is under way.
    bool IsWalking() const;

    /// Whole seconds of work for a load at the work rate: whole-number division, so a load
    /// below one second's rate takes 0 s. A zero rate takes 0 s and is reported once per row.
    float WorkSeconds(const BigNumber& inLoad) const;
    /// The float value of an amount, for ratios and times.
    static float AsFloat(const BigNumber& inValue);

protected:
    void Awake() override;
    void FixedUpdate() override { CheckOneSec(); }
    void OnDestroy() override;

    /// Takes up to n items off the top of another facility's pile, one every 0.05 s; each shrinks away.
    dv::Routine Co_RemoveResources(dv::Handle<OreStorage> inPile, int inCount);
    /// Fills the miner's own pile up to a count over a time, and shows the time on the gauge.
    dv::Routine CreateResourcesOverTime(float inTotalTime, int inCount, int inStep);
    /// Shows elapsed of total on the gauge, if there is one.
    void ShowGauge(float inCurrent, float inTotal);
    /// Shows or hides the gauge, if there is one.
    void SetGaugeVisible(bool inVisible);
    /// A new scene object's handle-safe self.
    dv::Handle<BaseMiner> Self() { return this; }

    float _moveSpeedMultiplier = 1;
    float _collectSpeedMultiplier = 1;
    float _capacityMultiplier = 1;
    float _nextCheckTime = 0;
    int _currentOrder = FIRST_ORDER;
    FacilityPtr _data;
    RowPtr _currentStatic;
    dv::Handle<MinerSite> _parentFacility;

private:
    MinerState _currentState = MinerState::Idle;
    std::shared_ptr<dv::Tween> _move;
};

}  // namespace deepvein
