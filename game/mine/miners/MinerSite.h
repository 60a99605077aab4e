#pragma once
// The building a miner works for, as its miners see it. Miners stand below the
// facilities that own them, so they reach their building through this base
// (and IShaftColumn, IMarket); the facilities implement it.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/GameDataManager.h"

namespace dv {
class SceneObject;
}  // namespace dv

namespace deepvein {

class BaseMiner;
class OreCollector;
class OreStorage;

/// A miner's building: the ends of its walk, its ore, and what a miner asks of it.
class MinerSite : public dv::Component {
public:
    using FacilityPtr = GameDataManager::FacilityPtr;

    // --- template -----------------------------------------------------------
    dv::Handle<OreCollector> _oreCollector;
    /// The two ends of the miners' walk.
    dv::Handle<dv::SceneObject> _startLocation;
    dv::Handle<dv::SceneObject> _endLocation;
    /// Where newly dug ore is placed.
    dv::Handle<dv::SceneObject> _rtOreParent;
    /// The building's ore pile.
    dv::Handle<OreStorage> _oreStorage;

    /// The building's saved record.
    virtual const FacilityPtr& Data() const = 0;
    /// A foreman record exists.
    virtual bool HasForeman() const = 0;
    /// The foreman character plays a state, if there is one.
    virtual void PlayForemanAnimation(std::string_view inName) = 0;
    /// True the first time a zero work rate of the current row is met, so it is reported once.
    virtual bool ReportZeroRate() = 0;
    /// The building's miners, in creation order.
    virtual const std::vector<dv::Handle<BaseMiner>>& Miners() const = 0;
    /// The work effect (once per dig swing for a shaft).
    virtual void PlayEffect() = 0;
    /// Level, price and stored-gold texts after the gold changed.
    virtual void UpdateDisplay() = 0;
    /// A tap on the building or one of its miners.
    virtual void OnClick() = 0;
};

}  // namespace deepvein
