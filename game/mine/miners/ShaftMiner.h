#pragma once
// A shaft miner: walks to the rock face, digs a full load in whole seconds
// (load / mining rate) while ore flies off the rock, walks back picking the
// fallen ore up, and adds the load to its shaft's record.
#include "game/mine/miners/BaseMiner.h"

namespace deepvein {

class MinerSite;

/// A miner of one shaft.
class ShaftMiner : public BaseMiner {
public:
    /// The shaft it works in.
    dv::Handle<MinerSite> CurrentShaft;

    /// Idle: off to the rock face. Digging: back with the load.
    void MoveTo() override;
    bool IsGoldCollectable() override { return true; }
    void OnMoveComplete() override;
    void CheckOneSec() override {}
    /// Clears the tap mark and walks back to the storage, picking up its fallen ore.
    void MoveReturn() override;
    /// At the rock face: the load is the full capacity, dug in load / rate whole seconds.
    void DigGold();
    /// Back at the storage: the carried ore flies into the shaft's pile and the load into its record.
    void TransferToStorage();
    /// The swing's hit moment: sound, rock effects and a spray of ore.
    void OnMiningEffect(float inSpawnTimePerCycle, float inSpawnInterval, int inRemaining, int inToSpawn);

    /// The seconds of the dig under way (0 before the first).
    float DigTime() const { return _digTime; }

protected:
    void Update() override;

private:
    dv::Routine Co_Dig(float inDigTime);
    dv::Routine Co_Mining(float inTotal, int inRate);
    dv::Routine Co_MiningEffect(float inSpawnTimePerCycle, float inSpawnInterval, int inToSpawn);
    dv::Vector3 InParentSpace(dv::SceneObject* inPoint) const;
    dv::Vector3 OreSpawnPoint() const;

    bool _isCheckingResources = false;
    float _digTime = 0;
};

}  // namespace deepvein
