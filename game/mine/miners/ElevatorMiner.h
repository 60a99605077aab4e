#pragma once
// The elevator operator: rides down the column from the top, loads from one
// shaft storage after another until full or past the last shaft, rides up and
// unloads into the elevator's storage. A tapped trip stops at every open shaft;
// a foreman's trip only where gold lies.
#include <functional>

#include "game/mine/miners/BaseMiner.h"

namespace deepvein {

class IShaftColumn;

/// The one operator of the elevator.
class ElevatorMiner : public BaseMiner {
public:
    /// The shafts it serves, handed over by the elevator; none (or a null column) stops every trip.
    std::function<IShaftColumn*()> Column;

    /// Rides to the next shaft to serve, or back up when none is left.
    void MoveTo() override;
    /// Idle, and a tap, no foreman, a trip under way, or gold lying in some open shaft.
    bool IsGoldCollectable() override;
    void OnMoveComplete() override;
    /// A foreman sends it out once a second.
    void CheckOneSec() override;
    /// Up to the top.
    void MoveReturn() override;
    /// At a shaft: loads what fits, or goes back from the last shaft when there is nothing.
    void CollectDeposit();

    /// Index into the shaft manager's list; -1 at the top.
    int CurrentShaftIndex() const { return _currentShaftIndex; }
    const FacilityPtr& CurrentShaftData() const { return _currentShaftData; }

private:
    dv::Routine Co_Collect(BigNumber inAmount);
    dv::Routine Co_Deposit(float inTime);
    MinerSite* ParentElevator() const { return ParentFacility(); }
    IShaftColumn* FindColumn() const { return Column ? Column() : nullptr; }
    dv::Vector3 ToParentSpace(dv::Vector3 inWorld) const;

    FacilityPtr _currentShaftData;
    int _currentShaftIndex = -1;
};

}  // namespace deepvein
