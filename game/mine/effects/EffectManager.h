#pragma once
// The coin effects of the mine: bursts from a sale or a reward box that gather
// at the gold counter's coin, which sparkles as each coin arrives.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Math.h"
#include "engine/core/SingletonMono.h"

namespace deepvein {

class CoinBurstEffect;

/// Plays the mine's coin effects.
class EffectManager final : public dv::SingletonMono<EffectManager> {
public:
    dv::Handle<CoinBurstEffect> _warehouseCoinBurstEffect;
    dv::Handle<CoinBurstEffect> _trasureBoxCoinBurstEffect;
    /// The coin icon by the gold counter.
    dv::Handle<dv::SceneObject> _imgCoin;
    /// Sparkle at that icon.
    dv::Handle<dv::ParticleSystem> _coinEffect;

    /// World x and y of the counter's coin.
    dv::Vector2 CoinPosition() const;
    /// The sparkle of a coin arriving.
    void PlayCoinEffect();
    /// Coins of a sale, from a world point.
    void PlayWarehouseCoinBurstEffect(dv::Vector2 inStart);
    /// Coins of a reward box, from a world point.
    void PlayTrasureBoxCoinEffect(dv::Vector2 inStart);

protected:
    void Awake() override { dv::SingletonMono<EffectManager>::Awake(); }
    void Start() override;
};

}  // namespace deepvein
