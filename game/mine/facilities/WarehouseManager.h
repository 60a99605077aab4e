#pragma once
// Builds the mine's one warehouse from its record (a new one for a new player).
#include <string>

#include "engine/core/SingletonMono.h"
#include "game/data/GameDataManager.h"

namespace deepvein {

class Warehouse;

/// The warehouse of the in-game scene.
class WarehouseManager : public dv::SingletonMono<WarehouseManager> {
public:
    /// Parent of the warehouse and the name of its template.
    dv::Handle<dv::SceneObject> _warehouseParent;
    std::string _warehousePrefab;

    /// Builds the warehouse of the saved record, or files a new one.
    void Initialize();
    /// Files a level-1 warehouse with no gold, saves at once and builds it.
    Warehouse* AddWarehouse();
    /// Builds the warehouse of a record at the parent's origin.
    Warehouse* CreateWarehouse(GameDataManager::FacilityPtr inRecord);
    /// The warehouse, or null before Initialize.
    Warehouse* GetWarehouse() const;

protected:
    void Awake() override { dv::SingletonMono<WarehouseManager>::Awake(); }

private:
    dv::Handle<Warehouse> _warehouse;
};

}  // namespace deepvein
