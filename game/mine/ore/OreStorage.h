#pragma once
// An ore pile: the items a facility or a miner shows, stacked in rows of slots
// above the pile's start point, oldest at the bottom. A carried pile can sway.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace deepvein {

class OreItem;
class JiggleEffect;

/// A stack of ore items in slots.
class OreStorage : public dv::Component {
public:
    // --- template -------------------------------------------------------------
    /// The transform the items are stacked under.
    dv::Handle<dv::SceneObject> _rtOreParent;
    /// Ore template handed to the pool.
    std::string _oreTemplate;
    /// Plays when an item lands.
    dv::Handle<JiggleEffect> _jiggleEffect;
    int _resourcesPerRow = 4;
    int _maxResources = 52;
    float _swayMaxAngle = 30;
    float _swaySpeed = 2;
    float _heightSwayMultiplier = 0.2f;
    float _stackHeight = 10;
    float _stackSpacing = 10;

    /// Adds this pile's share to the shared pool, once.
    void InitializePool();
    /// Primes the pool and empties the pile.
    void Initialize();
    /// A fresh item from the pool under the ore parent; not yet stacked. Null while the
    /// screen is unwatched.
    OreItem* CreateResource(dv::Vector3 inLocalPosition, int inStep);
    /// Stacks an item in the next slot (a full pile sends it back to the pool); the delay is unused.
    void EnqueueResource(OreItem* inItem, float inDelay = 0);
    /// The slot the next item would take.
    dv::Vector3 CalculateStackLocalPosition() const;
    /// The slot of an index.
    dv::Vector3 SlotPosition(int inIndex) const;
    /// Takes the bottom item off and closes the gap; (null, origin) when empty.
    std::pair<OreItem*, dv::Vector3> GetNextResource();
    /// Takes the top item off; (null, origin) when empty.
    std::pair<OreItem*, dv::Vector3> GetLatestResource();
    /// Items that still exist.
    int GetStackCount() const;
    bool IsFull() const;
    int MaxResources() const { return _maxResources; }
    void SetMaxResources(int inCount) { _maxResources = inCount; }
    /// Every item back to the pool.
    void Clear();
    /// inCount colour steps drawn from the pile's items, sorted; empty for an empty pile.
    std::vector<int> GetSteps(int inCount) const;
    /// The same physics mode for every item.
    void StaticPhysics();
    void NormalPhysics();
    void CollapsePhysics();
    void PlayJiggleEffect();
    /// Starts the carried-load sway unless it runs.
    void StartShakeAnimation();
    /// Stops the sway and freezes the pile.
    void StopShakeAnimation();

    bool IsSwaying() const { return _isSwaying; }
    /// The items, bottom first (entries may be gone).
    const std::vector<dv::Handle<OreItem>>& Items() const { return _stackedResources; }
    /// The item of an index when it still exists.
    OreItem* ItemAt(int inIndex) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The ore parent's start position, read once the template has wired it.
    void RememberStart();

    static dv::Routine Co_Sway(dv::Handle<OreStorage> inSelf);
    void SwayOnce();

    std::vector<dv::Handle<OreItem>> _stackedResources;
    std::vector<dv::Vector3> _originalLocalPositions;
    dv::Vector3 _initialLocalPosition;
    float _elapsedTime = 0;
    bool _isSwaying = false;
    bool _isInitialized = false;
    bool _hasStart = false;
    dv::RoutineHandle _sway;
};

}  // namespace deepvein
