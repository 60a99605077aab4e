/*
 * Runs the elevator operator's round trip as a chain of states. MoveTo picks a shaft, the arrival
 * calls OnMoveComplete, and that starts loading at a shaft or unloading at the top. Co_Collect
 * calls MoveTo again while there is room, so the loop over the column is spread across separate
 * rides. CurrentGold and _currentShaftIndex carry the trip from stop to stop, and Co_Deposit
 * clears both. MoveTo acts only in the Idle state, so a routine has to set Idle before it calls
 * MoveTo.
 */
#include "game/mine/miners/ElevatorMiner.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/mine/miners/IShaftColumn.h"
#include "game/mine/miners/MinerSite.h"
#include "game/mine/ore/OreCollector.h"
#include "game/mine/ore/OreStorage.h"
#include "game/mine/trip/TripRules.h"

namespace deepvein {

dv::Vector3 ElevatorMiner::ToParentSpace(dv::Vector3 inWorld) const {
    const dv::SceneObject* parent = Owner()->Parent();
    return parent ? parent->InverseTransformPoint(inWorld) : inWorld;
}

bool ElevatorMiner::IsGoldCollectable() {
    if (CurrentState() != MinerState::Idle) return false;
    MinerSite* elevator = ParentElevator();
    // Between two shafts the trip goes on: a load taken must reach the top even when it emptied the last
    // shaft holding gold.
    if (IsClickMove || !elevator || !elevator->HasForeman() || _currentShaftIndex >= 0) return true;
    // Only a foreman's untapped trip that starts from the top gets this far; it needs at least one
    // open shaft with gold, so the operator does not ride out for nothing.
    IShaftColumn* shafts = FindColumn();
    if (!shafts) return false;
    for (std::size_t i = 0; i < shafts->ShaftCount(); ++i)
        if (MinerSite* shaft = shafts->ShaftSite(i);
            shaft && shaft->Data() && shaft->Data()->IsOpen && shaft->Data()->Gold > 0)
            return true;
    return false;
}

void ElevatorMiner::MoveTo() {
    if (!IsGoldCollectable()) return;
    IShaftColumn* shafts = FindColumn();
    if (!shafts) return;
    MinerSite* shaft = nullptr;
    while (true) {
        // The cast to int comes before the subtraction: an empty column gives -1, which index -1
        // already reaches, so the operator turns back. In unsigned arithmetic 0 - 1 would wrap to
        // a huge count.
        if (_currentShaftIndex >= static_cast<int>(shafts->ShaftCount()) - 1) {
            MoveReturn();
            _currentShaftIndex = -1;
            return;
        }
        ++_currentShaftIndex;
        shaft = shafts->ShaftSite(static_cast<std::size_t>(_currentShaftIndex));
        if (shaft && shaft->Data() && shaft->Data()->IsOpen && shaft->Data()->CanCollectGold(IsClickMove))
            break;
    }
    // Kept for CollectDeposit, which runs on arrival and has to load from the shaft chosen here.
    _currentShaftData = shaft->Data();
    MinerSite* elevator = ParentElevator();
    // X comes from the elevator's own start point and only Y from the shaft, so the ride stays in
    // the elevator's column wherever the shaft's end point lies sideways.
    const float x =
        elevator && elevator->_startLocation ? elevator->_startLocation->Position().X : Owner()->Position().X;
    const float y = shaft->_endLocation ? shaft->_endLocation->Position().Y : shaft->Owner()->Position().Y;
    SetCurrentState(MinerState::Moving);
    MoveMiner(ToParentSpace({x, y, 0}));
    if (_currentShaftIndex == 0) PlayForemanHitAnimation();
}

void ElevatorMiner::OnMoveComplete() {
    if (CurrentState() == MinerState::Moving)
        CollectDeposit();
    else if (CurrentState() == MinerState::Returning)
        StartRoutine(Co_Deposit(WorkSeconds(CurrentGold)), "Deposit");
}

void ElevatorMiner::CollectDeposit() {
    IShaftColumn* shafts = FindColumn();
    // Without a column this is -1, which matches no shaft index.
    const int last = shafts ? static_cast<int>(shafts->ShaftCount()) - 1 : -1;
    // Only the last shaft sends the operator straight up when its gold has gone during the ride.
    // At an earlier shaft the amount comes out as 0, and Co_Collect skips the loading and rides on
    // to the next one.
    if (!_currentShaftData ||
        (_currentShaftIndex == last && !_currentShaftData->CanCollectGold(IsClickMove))) {
        MoveReturn();
        return;
    }
    // With 500 gold in the shaft, a capacity of 300 and 120 already carried, this takes min(500,
    // 300 - 120) = 180.
    const BigNumber amount = BigNumber::Min(_currentShaftData->Gold, CollectCapacity() - CurrentGold);
    StartRoutine(Co_Collect(amount), "Collect");
}

dv::Routine ElevatorMiner::Co_Collect(BigNumber inAmount) {
    MinerSite* elevator = ParentElevator();
    OreCollector* collector = elevator ? elevator->_oreCollector.Get() : nullptr;
    if (collector) collector->SetCollectTarget(this, _oreStorage.Get());
    SetCurrentState(MinerState::Collecting);
    const float total = WorkSeconds(inAmount);
    ShowGauge(0, total);
    // A copy of the pointer holds on to this stop's record across the waits below, independent of
    // the member.
    const FacilityPtr shaftData = _currentShaftData;
    if (inAmount > 0 && CurrentGold < CollectCapacity() && shaftData) {
        CurrentGold = CurrentGold + inAmount;
        MinerSite* shaft = nullptr;
        if (IShaftColumn* shafts = FindColumn();
            shafts && _currentShaftIndex >= 0 && _currentShaftIndex < static_cast<int>(shafts->ShaftCount()))
            shaft = shafts->ShaftSite(static_cast<std::size_t>(_currentShaftIndex));
        if (OreStorage* shaftPile = shaft ? shaft->_oreStorage.Get() : nullptr) {
            // The share of the shaft's gold decides how much of its pile disappears: 180 of 720
            // gold is 0.25, so 5 of 20 pieces go. It is read before the load is booked against the
            // record further down.
            const float share = AsFloat(inAmount) / AsFloat(shaftData->Gold);
            const int piecesTaken =
                static_cast<int>(std::nearbyint(share * static_cast<float>(shaftPile->GetStackCount())));
            StartRoutine(Co_RemoveResources(shaftPile, piecesTaken));
        }
        int piecesCarried = 0;
        if (OreStorage* pile = _oreStorage.Get())
            piecesCarried =
                static_cast<int>(std::nearbyint(AsFloat(CurrentGold) / AsFloat(CollectCapacity()) *
                                                static_cast<float>(pile->MaxResources())));
        // A load too small to round to one piece still shows three, created in 0.01 s instead of
        // over the full loading time.
        if (piecesCarried <= 0)
            co_await CreateResourcesOverTime(0.01f, 3, shaftData->Step);
        else
            co_await CreateResourcesOverTime(total, piecesCarried, shaftData->Step);
        if (GameDataManager* facade = GameDataManager::Instance())
            facade->DepositFacilityGold(shaftData, inAmount);
        if (shaft) shaft->UpdateDisplay();
    }
    if (OreStorage* pile = _oreStorage.Get()) pile->StaticPhysics();
    // With room left the trip goes on. Idle must be set first, because MoveTo turns back in any
    // other state; _currentShaftIndex stays at 0 or above, which lets the trip continue even if no
    // gold is left below.
    if (CurrentGold < CollectCapacity()) {
        SetCurrentState(MinerState::Idle);
        MoveTo();
    } else {
        MoveReturn();
    }
    UpdateCurrentGold();
}

void ElevatorMiner::MoveReturn() {
    IsClickMove = false;
    SetCurrentState(MinerState::Returning);
    MinerSite* elevator = ParentElevator();
    const dv::Vector3 target = elevator && elevator->_startLocation
                                   ? ToParentSpace(elevator->_startLocation->Position())
                                   : Owner()->LocalPosition();
    // The custom time is at least 0.1 s, so it replaces the walking time even when the target is
    // the operator's own position.
    MoveMiner(target, CalculateMoveTime(target));
}

dv::Routine ElevatorMiner::Co_Deposit(float inTime) {
    SetCurrentState(MinerState::Depositing);
    const float total = inTime;
    ShowGauge(0, total);
    MinerSite* elevator = ParentElevator();
    if (OreCollector* collector = elevator ? elevator->_oreCollector.Get() : nullptr) {
        collector->SetCollectTarget(this, _oreStorage.Get());
        collector->TransferToStorage(this, false, total);
    }
    float elapsed = 0;
    while (elapsed < total) {
        co_await dv::NextFrame();
        elapsed += dv::Time::UnscaledDeltaTime();
        ShowGauge(std::min(elapsed, total), total);
    }
    // Fetched again because the building may have gone during the wait.
    elevator = ParentElevator();
    if (OreCollector* collector = elevator ? elevator->_oreCollector.Get() : nullptr)
        collector->ClearResources();
    if (GameDataManager* facade = GameDataManager::Instance(); facade && _data)
        facade->CollectFacilityGold(_data, CurrentGold);
    // Load, index and state are reset before MoveTo below: a leftover index would resume in
    // mid-column and skip the search for gold, and a leftover load would shrink the room for the
    // next one.
    CurrentGold = BigNumber();
    _currentShaftIndex = -1;
    UpdateCurrentGold();
    SetCurrentState(MinerState::Idle);
    PlayAnimation("Idle");
    if (elevator && elevator->HasForeman()) MoveTo();
}

void ElevatorMiner::CheckOneSec() {
    const auto now = static_cast<float>(dv::Time::GameTime());
    if (now < _nextCheckTime) return;
    // A check that falls in mid-trip changes nothing, since MoveTo refuses any state but Idle.
    if (MinerSite* facility = ParentFacility(); facility && facility->HasForeman()) MoveTo();
    _nextCheckTime = now + TripRules::CHECK_INTERVAL;
}

}  // namespace deepvein
