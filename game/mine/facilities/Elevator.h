#pragma once
// The elevator: one operator rides the column, loads at the shafts and unloads
// at the top into the elevator's storage; the cabin picture rides with it.
#include "game/mine/facilities/BaseFacility.h"

namespace deepvein {

class ElevatorMiner;

/// The mine's elevator.
class Elevator : public BaseFacility {
public:
    // --- template -----------------------------------------------------------
    /// The cabin picture.
    dv::Handle<dv::SceneObject> _imgElevator;
    /// The rope; the cabin follows the operator only when it is present.
    dv::Handle<dv::SceneObject> _ropes;

    /// The one operator.
    ElevatorMiner* GetElevatorMiner() const;

    void Initialize(FacilityPtr inData, dv::Vector3 inPosition) override;
    void SyncData(FacilityPtr inData) override;
    void InitializeMiner(BaseMiner* inMiner) override;
    void CreateNewMiner() override;
    void RemoveLastMiner() override;
    void OnForemanEffectsUpdated() override;
    /// The elevator's pile shows its whole capacity in full.
    BigNumber StorageReference() const override;
    /// The deepest shaft's colour.
    int StorageStep() const override;

protected:
    void Update() override;

private:
    void EnsureMiner();

    dv::Handle<ElevatorMiner> _miner;
};

}  // namespace deepvein
