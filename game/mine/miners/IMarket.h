#pragma once
// What a warehouse worker asks of its warehouse beyond any building; the
// warehouse implements it.
namespace dv {
class SceneObject;
}  // namespace dv

namespace deepvein {

/// The warehouse's market, where its workers' loads appear and are sold.
class IMarket {
public:
    virtual ~IMarket() = default;
    /// Where a worker's new load is created, or null.
    virtual dv::SceneObject* OreSpawnLocation() const = 0;
    /// The sparkle of a sale.
    virtual void PlayCoinEffect() = 0;
    /// The merchant plays "Exchange" (true) or "Idle" (false).
    virtual void PlayMerchant(bool inIsValue) = 0;
};

}  // namespace deepvein
