/*
 * Passes the gold counter's coin position to both burst effects at start, then forwards burst
 * requests to them. Each burst calls back into PlayCoinEffect as its coins finish. Effects whose
 * handles are empty are skipped.
 */
#include "game/mine/effects/EffectManager.h"

#include "engine/core/SceneObject.h"
#include "game/mine/effects/CoinBurstEffect.h"

namespace deepvein {

void EffectManager::Start() {
    const dv::Vector2 goal = CoinPosition();
    // The goal is a copy taken once here, so moving the icon afterwards does not redirect the
    // coins.
    for (CoinBurstEffect* effect : {_warehouseCoinBurstEffect.Get(), _trasureBoxCoinBurstEffect.Get()})
        if (effect) effect->SetGoal({goal.X, goal.Y, 0});
}

dv::Vector2 EffectManager::CoinPosition() const {
    const dv::SceneObject* coin = _imgCoin.Get();
    return coin ? coin->Position().XY() : dv::Vector2{};
}

void EffectManager::PlayCoinEffect() {
    if (dv::ParticleSystem* effect = _coinEffect.Get()) effect->Play();
}

void EffectManager::PlayWarehouseCoinBurstEffect(dv::Vector2 inStart) {
    if (CoinBurstEffect* effect = _warehouseCoinBurstEffect.Get())
        effect->PlayCoinBurst({inStart.X, inStart.Y, 0});
}

void EffectManager::PlayTrasureBoxCoinEffect(dv::Vector2 inStart) {
    if (CoinBurstEffect* effect = _trasureBoxCoinBurstEffect.Get())
        effect->PlayCoinBurst({inStart.X, inStart.Y, 0});
}

}  // namespace deepvein
