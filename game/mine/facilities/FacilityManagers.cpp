// The elevator and warehouse managers: one facility each, built the same way.
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/mine/facilities/Elevator.h"
#include "game/mine/facilities/ElevatorManager.h"
#include "game/mine/facilities/ShaftManager.h"
#include "game/mine/facilities/Warehouse.h"
#include "game/mine/facilities/WarehouseManager.h"

namespace deepvein {
namespace {

// Instantiates the template under the parent and initialises the facility component found on it at
// the local origin. A template without that component is logged and its object destroyed again, so
// a failed build leaves nothing in the scene and returns null.
template <class T>
T* Build(const std::string& inTemplate, dv::SceneObject* inParent, GameDataManager::FacilityPtr inRecord,
         const char* inTag) {
    dv::SceneObject* object = dv::Templates::Instantiate(inTemplate, inParent);
    T* facility = object ? object->GetComponent<T>() : nullptr;
    if (!facility) {
        dv::Log::Error(std::string(inTag) + " the template '" + inTemplate + "' makes no facility");
        if (object) dv::SceneObject::Destroy(object);
        return nullptr;
    }
    facility->Initialize(std::move(inRecord), {0, 0, 0});
    return facility;
}

// Files a record for the current map with level and step 1 and no gold, and saves it at once.
// Returns null while the game data is not loaded, which the Create methods pass on as null.
GameDataManager::FacilityPtr FileNew(FacilityType inType) {
    GameDataManager* facade = ShaftManager::LoadedFacade();
    if (!facade) return nullptr;
    auto record = std::make_shared<LocalUserFacility>(ShaftManager::MapId(), inType, 1, 1, BigNumber());
    facade->FacilityManager()->SaveFacility(record);
    facade->ForceSave();
    return record;
}

}  // namespace

Elevator* ElevatorManager::GetElevator() const {
    return _elevator.Get();
}

Warehouse* WarehouseManager::GetWarehouse() const {
    return _warehouse.Get();
}

void ElevatorManager::Initialize() {
    GameDataManager* facade = ShaftManager::LoadedFacade();
    if (!facade) return;
    const auto records = facade->GetFacilitiesByType(ShaftManager::MapId(), FacilityType::Elevator);
    // The list was copied before the new elevator is filed, so it stays empty here and the loop
    // below does not build that elevator a second time.
    if (records.empty()) AddElevator();
    for (const auto& [step, record] : records) CreateElevator(record);
}

Elevator* ElevatorManager::AddElevator() {
    return CreateElevator(FileNew(FacilityType::Elevator));
}

Elevator* ElevatorManager::CreateElevator(GameDataManager::FacilityPtr inRecord) {
    if (!inRecord) return nullptr;
    Elevator* elevator =
        Build<Elevator>(_elevatorPrefab, _elevatorParent.Get(), std::move(inRecord), "[ElevatorManager]");
    // A failed build leaves the earlier handle in place; with several records, the last one built
    // is what GetElevator returns.
    if (elevator) _elevator = elevator;
    return elevator;
}

void WarehouseManager::Initialize() {
    GameDataManager* facade = ShaftManager::LoadedFacade();
    if (!facade) return;
    const auto records = facade->GetFacilitiesByType(ShaftManager::MapId(), FacilityType::Warehouse);
    // Same order as for the elevator: AddWarehouse builds its own facility, and the loop serves
    // only records that were already saved.
    if (records.empty()) AddWarehouse();
    for (const auto& [step, record] : records) CreateWarehouse(record);
}

Warehouse* WarehouseManager::AddWarehouse() {
    return CreateWarehouse(FileNew(FacilityType::Warehouse));
}

Warehouse* WarehouseManager::CreateWarehouse(GameDataManager::FacilityPtr inRecord) {
    if (!inRecord) return nullptr;
    Warehouse* warehouse =
        Build<Warehouse>(_warehousePrefab, _warehouseParent.Get(), std::move(inRecord), "[WarehouseManager]");
    if (warehouse) _warehouse = warehouse;
    return warehouse;
}

}  // namespace deepvein
