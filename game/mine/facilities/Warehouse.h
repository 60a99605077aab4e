#pragma once
// The warehouse at the top: its workers take loads off the elevator's storage
// and sell them to the merchant, which is when the player's gold rises.
#include "game/mine/facilities/BaseFacility.h"
#include "game/mine/miners/IMarket.h"

namespace deepvein {

/// The mine's warehouse.
class Warehouse : public BaseFacility, public IMarket {
public:
    // --- template -----------------------------------------------------------
    /// The merchant at the market.
    dv::Handle<CharacterAnimation> _foremanMerchant;
    /// Where a worker's new load is created.
    dv::Handle<dv::SceneObject> _oreLocation;
    /// The sparkle of a sale.
    dv::Handle<dv::ParticleSystem> _coinEffect;

    /// Where a worker's new load is created, or null.
    dv::SceneObject* OreSpawnLocation() const override { return _oreLocation.Get(); }

    void Initialize(FacilityPtr inData, dv::Vector3 inPosition) override;
    void SyncData(FacilityPtr inData) override;
    void InitializeMiner(BaseMiner* inMiner) override;
    void CreateNewMiner() override { AddMiner(0); }
    void RemoveLastMiner() override;
    /// Creates one worker; with a foreman the idle crew is sent, later ones after index seconds.
    void AddMiner(int inIndex) override;
    /// The merchant plays "Exchange" (true) or "Idle" (false).
    void PlayMerchant(bool inIsValue) override;
    /// The sparkle of a sale.
    void PlayCoinEffect() override;

private:
};

}  // namespace deepvein
