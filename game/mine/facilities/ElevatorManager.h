#pragma once
// Builds the mine's one elevator from its record (a new one for a new player).
#include <string>

#include "engine/core/SingletonMono.h"
#include "game/data/GameDataManager.h"

namespace deepvein {

class Elevator;

/// The elevator of the in-game scene.
class ElevatorManager : public dv::SingletonMono<ElevatorManager> {
public:
    /// Parent of the elevator and the name of its template.
    dv::Handle<dv::SceneObject> _elevatorParent;
    std::string _elevatorPrefab;

    /// Builds the elevator of the saved record, or files a new one.
    void Initialize();
    /// Files a level-1 elevator with no gold, saves at once and builds it.
    Elevator* AddElevator();
    /// Builds the elevator of a record at the parent's origin.
    Elevator* CreateElevator(GameDataManager::FacilityPtr inRecord);
    /// The elevator, or null before Initialize.
    Elevator* GetElevator() const;

protected:
    void Awake() override { dv::SingletonMono<ElevatorManager>::Awake(); }

private:
    dv::Handle<Elevator> _elevator;
};

}  // namespace deepvein
