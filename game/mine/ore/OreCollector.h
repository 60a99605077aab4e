#pragma once
// Stages the ore pictures that move between piles: ore flying off the rock and
// falling on the ground, its pick-up into the miner's own pile on the way back,
// and the flights that empty a miner's pile into the facility's. Presentation
// only: the miners settle the gold whatever the pictures do.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace dv {
class Tween;
}

namespace deepvein {

class OreItem;
class OreStorage;

/// What the collector asks of a miner: the colour step of the ore it digs.
class IOreMiner {
public:
    virtual ~IOreMiner() = default;
    /// Colour step of the miner's ore (its facility's step).
    virtual int Step() const = 0;
};

/// A facility's ore collector.
class OreCollector : public dv::Component {
public:
    /// Items a quick transfer starts one after another, seconds apart.
    static constexpr float QUICK_STAGGER = 0.05f;
    /// Flight time of one item of a spread transfer.
    static constexpr float SPREAD_FLIGHT = 0.25f;

    // --- template -------------------------------------------------------------
    /// World height of the ground line the collector moves along.
    float _groundY = -50;
    /// Pick-up reach behind the miner.
    float _collectDistance = 20;
    /// Base flight time.
    float _flyDuration = 0.8f;

    float FlyDuration() const { return _flyDuration; }

    /// Takes the facility's pile and ore parent and forgets everything else.
    void Initialize(OreStorage* inFacilityStorage, dv::SceneObject* inOreParent);
    /// Registers (or replaces) the pile a miner carries.
    void SetCollectTarget(dv::Component* inMiner, OreStorage* inStorage);
    /// Throws one item of the miner's ore out at a world point; it falls and lies until picked up.
    void SpawnGroundResource(dv::Vector3 inStart, dv::Component* inMiner, float inSpawnInterval);
    /// Picks up the miner's fallen ore at or behind its x (every frame of a walk back).
    void CheckAndCollectNearbyResources(float inMinerX, dv::Component* inMiner);
    /// Flies one fallen item into the miner's pile.
    void CollectToMinerStorage(OreItem* inItem, dv::Component* inMiner);
    /// Empties the miner's registered pile into the facility's (nothing without a registration).
    void TransferToStorage(dv::Component* inMiner, bool inDestroy, float inTotalDuration,
                           bool inFirstSibling = false);
    /// Empties one pile into another: all at once when inTotalDuration is 0 or less, else spread over it.
    void TransferAllResources(OreStorage* inFrom, OreStorage* inTo, bool inDestroy, float inTotalDuration,
                              bool inFirstSibling = false);
    /// Returns the fallen items to the pool and forgets them and every registration.
    void ClearResources();
    /// A random height for a flight's arc.
    static float GetArcHeight();

    /// The registered pile of a miner, or null.
    OreStorage* StorageOf(const dv::Component* inMiner) const;
    /// Fallen items not yet picked up, in spawn order (entries may be gone).
    const std::vector<dv::Handle<OreItem>>& GroundResources() const { return _groundResources; }
    /// The miner a fallen item belongs to, or null.
    dv::Component* MinerOf(const OreItem* inItem) const;
    OreStorage* FacilityStorage() const;

protected:
    void OnDestroy() override;

private:
    void TransferResourcesSyncImmediate(OreStorage* inFrom, OreStorage* inTo, bool inDestroy);
    void TransferResourcesWithDelay(OreStorage* inFrom, OreStorage* inTo, bool inDestroy,
                                    float inTotalDuration);
    // The end of every flight into a pile: settle, sound, forget the miner, then vanish or stack.
    void FinishFlight(OreItem* inItem, OreStorage* inTo, bool inDestroy);
    void Forget(const OreItem* inItem);

    static dv::Routine Co_ApplyDelayedBounce(dv::Handle<OreItem> inItem, float inSpawnInterval);
    static dv::Routine Co_CollectSequence(dv::Handle<OreCollector> inSelf,
                                          std::vector<dv::Handle<OreItem>> inItems,
                                          dv::Handle<dv::Component> inMiner);
    static dv::Routine Co_MoveAlongArc(dv::Handle<OreItem> inItem, dv::Vector3 inStart, dv::Vector3 inMid,
                                       dv::Vector3 inEnd, float inDuration);
    static dv::Routine Co_SendToStorage(dv::Handle<OreCollector> inSelf, dv::Handle<OreItem> inItem,
                                        dv::Handle<OreStorage> inTo, bool inDestroy, float inDelay,
                                        float inFlight);

    dv::Handle<OreStorage> _facilityStorage;
    dv::Handle<dv::SceneObject> _facilityOreParent;
    std::vector<std::pair<dv::Handle<dv::Component>, dv::Handle<OreStorage>>> _minerStorages;
    std::unordered_map<std::uint64_t, dv::Handle<dv::Component>> _resourceToMiner;
    std::vector<dv::Handle<OreItem>> _groundResources;
    std::vector<std::weak_ptr<dv::Tween>> _flights;
};

}  // namespace deepvein
