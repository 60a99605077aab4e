/*
 * Adapts the common facility to workers who carry loads from the elevator to the market. The base
 * class does the shared setup, and this code adds the workers' start place, their link to the
 * elevator and the delay before they set off. New workers enter through AddMiner, and the market's
 * animation and sparkle are played on request.
 */
#include "game/mine/facilities/Warehouse.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "game/mine/animation/CharacterAnimation.h"
#include "game/mine/facilities/Elevator.h"
#include "game/mine/facilities/ElevatorManager.h"
#include "game/mine/miners/WarehouseMiner.h"
#include "game/mine/trip/TripRules.h"

namespace deepvein {

void Warehouse::Initialize(FacilityPtr inData, dv::Vector3 inPosition) {
    BaseFacility::Initialize(std::move(inData), inPosition);
    _prevMinerCnt = _currentStatic ? _currentStatic->cnt : 0;
}

void Warehouse::SyncData(FacilityPtr inData) {
    BaseFacility::SyncData(std::move(inData));
    // The base call comes first; without a record there is no crew to match.
    if (!_data) return;
    SyncCrew();
}

void Warehouse::InitializeMiner(BaseMiner* inMiner) {
    BaseFacility::InitializeMiner(inMiner);
    if (dv::SceneObject* start = _startLocation.Get()) {
        inMiner->Owner()->SetParent(start, false);
        inMiner->Owner()->SetLocalPosition({0, 0, 0});
    }
    auto* worker = dynamic_cast<WarehouseMiner*>(inMiner);
    // The elevator is looked up at each call, so a worker made before the elevator still finds it
    // later. ElevatorData below is set just once, if the elevator already exists.
    if (worker)
        worker->ElevatorSite = []() -> MinerSite* {
            ElevatorManager* manager = ElevatorManager::Instance();
            return manager ? manager->GetElevator() : nullptr;
        };
    ElevatorManager* elevators = ElevatorManager::Instance();
    if (worker && elevators && elevators->GetElevator())
        worker->ElevatorData = elevators->GetElevator()->Data();
}

void Warehouse::AddMiner(int inIndex) {
    if (!CreateMiner<WarehouseMiner>()) return;
    // Without a foreman the new worker is created but not sent.
    if (!HasForeman()) return;
    SendIdleMiners(inIndex, TripRules::WarehouseSendDelay(inIndex));
}

void Warehouse::RemoveLastMiner() {
    if (_miners.empty()) return;
    // The object is destroyed through its handle before the handle is dropped, and the count falls
    // with the list.
    if (BaseMiner* miner = _miners.back().Get()) dv::SceneObject::Destroy(miner->Owner());
    _miners.pop_back();
    --_currentMinerCount;
}

void Warehouse::PlayMerchant(bool inIsValue) {
    if (CharacterAnimation* merchant = _foremanMerchant.Get())
        merchant->PlayAnimation(inIsValue ? "Exchange" : "Idle");
}

void Warehouse::PlayCoinEffect() {
    if (dv::ParticleSystem* p = _coinEffect.Get()) p->Play();
}

}  // namespace deepvein
