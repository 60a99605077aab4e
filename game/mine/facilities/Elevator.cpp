/*
 * Runs the elevator as a facility with a single operator, kept in its own handle beside the base
 * class's miner list. Initialize and SyncData first let the base take the record, then make the
 * operator if it is missing or pass the new row and modifier on to it. Each frame the cabin
 * picture copies the operator's place while it travels.
 */
#include "game/mine/facilities/Elevator.h"

#include "engine/core/SceneObject.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/miners/ElevatorMiner.h"

namespace deepvein {

ElevatorMiner* Elevator::GetElevatorMiner() const {
    return _miner.Get();
}

void Elevator::Initialize(FacilityPtr inData, dv::Vector3 inPosition) {
    BaseFacility::Initialize(std::move(inData), inPosition);
    EnsureMiner();
}

// The check keeps a second operator from being made when one already exists by the time the base's
// Initialize returns.
void Elevator::EnsureMiner() {
    if (!_miner) CreateNewMiner();
}

void Elevator::SyncData(FacilityPtr inData) {
    BaseFacility::SyncData(std::move(inData));
    if (!_data) return;
    if (ElevatorMiner* miner = _miner.Get()) {
        miner->SyncData(_data, _currentStatic);
        miner->ApplyForemanEffects(_currentModifier);
    } else {
        CreateNewMiner();
    }
}

void Elevator::InitializeMiner(BaseMiner* inMiner) {
    // Column looks the manager up at each call, so the operator holds no pointer to it.
    if (auto* operatorMiner = dynamic_cast<ElevatorMiner*>(inMiner))
        operatorMiner->Column = []() -> IShaftColumn* { return ShaftManager::Instance(); };
    BaseFacility::InitializeMiner(inMiner);
    // Comes after the base call, so the operator starts at its parent's origin whatever place it
    // had before.
    inMiner->Owner()->SetLocalPosition({0, 0, 0});
}

void Elevator::CreateNewMiner() {
    if (ElevatorMiner* miner = CreateMiner<ElevatorMiner>()) _miner = miner;
}

void Elevator::RemoveLastMiner() {
    if (ElevatorMiner* miner = _miner.Get()) dv::SceneObject::Destroy(miner->Owner());
    _miner.Reset();
    _miners.clear();
    _currentMinerCount = 0;
}

void Elevator::OnForemanEffectsUpdated() {
    if (ElevatorMiner* miner = _miner.Get()) miner->ApplyForemanEffects(_currentModifier);
}

BigNumber Elevator::StorageReference() const {
    return _currentStatic ? _currentStatic->capacity : BigNumber();
}

int Elevator::StorageStep() const {
    GameDataManager* facade = Facade();
    return facade && _data ? facade->GetCurrentShaftStep(_data->MapId) : 1;
}

void Elevator::Update() {
    BaseFacility::Update();
    ElevatorMiner* miner = _miner.Get();
    dv::SceneObject* cabin = _imgElevator.Get();
    if (!miner || !cabin || !_ropes) return;
    const MinerState state = miner->CurrentState();
    if (state == MinerState::Moving || state == MinerState::Returning)
        cabin->SetLocalPosition(miner->Owner()->LocalPosition());
}

}  // namespace deepvein
