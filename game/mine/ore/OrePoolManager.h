#pragma once
// The shared pool of ore pictures: every pile takes its items from here and
// gives them back, so a trip never creates pictures. Items the pool is filled with are
// made when first lent, in their place in the queue: a grown mine asks for thousands at
// its start, and a run nobody watches never lends one.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SingletonMono.h"

namespace deepvein {

class OreItem;

/// Pool of inactive ore items.
class OrePoolManager final : public dv::SingletonMono<OrePoolManager> {
public:
    /// Items added whenever the queue runs dry.
    int _expandAmount = 20;
    /// Queued items beyond this are destroyed when they come back.
    int _maxPoolSize = 1000;
    /// Items a first Initialize adds when it names no size of its own.
    int _initialPoolSize = 100;
    /// Name of the ore template (may be set by the scene before the first Initialize).
    std::string _oreTemplate;

    /// Makes the pool root on first use, takes the template and adds inSize items.
    void Initialize(const std::string& inTemplate, int inSize);
    /// Adds inCount inactive copies of the template to the queue; each is made when it is first lent.
    void ExpandPool(int inCount);
    /// An active item (the pool grows by _expandAmount when empty); null without a template.
    OreItem* GetOre();
    /// Takes an item back (or destroys it once the queue is full); null is ignored.
    void ReturnToPool(OreItem* inItem);
    /// Takes every handed-out item back.
    void ReturnAllToPool();
    /// (queued, handed out).
    std::pair<int, int> GetPoolInfo() const;
    /// Parent of the queued items, once made.
    dv::SceneObject* PoolRoot() const { return _poolRoot.Get(); }

protected:
    void Awake() override;

private:
    // A queued item, or a run of items not made yet that stand in its place.
    struct Queued {
        dv::Handle<OreItem> Item;
        int Unmade = 0;
    };
    // A copy of the template, inactive under the pool root; null when it cannot be made.
    OreItem* MakeItem();
    // The queue's front item, made now if it has not been; null once the queue is empty.
    OreItem* TakeFront();

    std::deque<Queued> _pooledOres;
    // Entries the queue holds, made or not, destroyed ones too: what the size cap counts.
    std::size_t _queuedCount = 0;
    std::vector<dv::Handle<OreItem>> _activeOres;
    dv::Handle<dv::SceneObject> _poolRoot;
};

}  // namespace deepvein
