#pragma once
// A warehouse worker: walks to the elevator's storage, takes a load off it,
// carries it back swaying and sells it; when the unload ends, the player's gold
// rises by the load.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "game/common/BigNumber.h"
#include "game/mine/miners/BaseMiner.h"

namespace deepvein {

class IMarket;
class MinerSite;

/// A worker of the warehouse.
class WarehouseMiner : public BaseMiner {
public:
    /// How high a new load's pieces are thrown before they drop into the pile, and for how long.
    static constexpr float RESOURCE_DROP_HEIGHT = 500;
    static constexpr float RESOURCE_DROP_DURATION = 0.5f;
    /// Most pieces a worker's pile shows (more while the collapse switch is on).
    static constexpr int PILE_LIMIT = 160;
    static constexpr int PILE_LIMIT_COLLAPSE = 800;

    /// Raised with each sale's gold as a worker sells its load: rewards and time away are no sales.
    static dv::Event<const BigNumber&>& Sales();

    /// The elevator's record, found through the elevator manager when first needed.
    FacilityPtr ElevatorData;
    /// The elevator it takes loads from, handed over by the warehouse; none (or null) while the mine has
    /// none.
    std::function<MinerSite*()> ElevatorSite;

    /// Off to the elevator's storage.
    void MoveTo() override;
    /// Idle with the elevator known (its gold is looked at on arrival).
    bool IsGoldCollectable() override;
    void OnMoveComplete() override;
    /// A foreman sends it out once a second.
    void CheckOneSec() override;
    /// Back to the warehouse, the load swaying.
    void MoveReturn() override;
    /// At the elevator: takes what fits, or goes back empty-handed.
    void CollectDeposit();

private:
    dv::Routine Co_Collect(BigNumber inAmount, float inTime, std::vector<int> inSteps);
    dv::Routine Co_SpawnAndDropResources(int inCount, float inTotal, std::vector<int> inSteps);
    dv::Routine Co_Deposit(float inTime);
    /// The parent building when it is a market, else null.
    MinerSite* ParentWarehouse() const;
    /// The parent's market, or null.
    IMarket* Market() const;
    dv::Vector3 ToParentSpace(dv::SceneObject* inPoint) const;
    void FindElevator();
};

}  // namespace deepvein
