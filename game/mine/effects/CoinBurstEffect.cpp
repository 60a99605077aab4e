/*
 * Spawns coins at a point and gives each its own tween sequence: pop out to a random spot, fly to
 * the goal, shrink away. Starts are staggered by the spawn interval. When a sequence ends it asks
 * the EffectManager for the sparkle and destroys its coin. The list of handles serves to count
 * live coins and to destroy leftovers with the component.
 */
#include "game/mine/effects/CoinBurstEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/mine/effects/EffectManager.h"
#include "game/mine/random/MineRandom.h"

namespace deepvein {

void CoinBurstEffect::PlayCoinBurst(dv::Vector3 inStart) {
    // Drops handles of coins already gone, so the list does not grow from burst to burst.
    std::erase_if(_coins, [](const dv::Handle<dv::SceneObject>& h) { return !h; });
    for (int i = 0; i < _numberOfCoins; ++i) {
        dv::SceneObject* coin = dv::Templates::Instantiate(_coinTemplate, Owner());
        if (!coin) return;
        coin->SetPosition(inStart);
        coin->SetLocalScale({0, 0, 1});
        _coins.emplace_back(coin);
        const float r = MineRandom::Range(_minBurstRadius, _maxBurstRadius);
        const float theta = MineRandom::Range(0.f, 360.f) * dv::Mathf::DEG_TO_RAD;
        const float h = MineRandom::Range(-20.f, 20.f);
        // A polar offset with an extra vertical shift: r = 100, theta = 90 degrees and h = -20
        // land the coin 80 above the start.
        const dv::Vector3 burst{inStart.X + r * std::cos(theta), inStart.Y + h + r * std::sin(theta),
                                inStart.Z};

        auto sequence = dv::Tweens::MakeSequence();
        sequence->Append(
            dv::Tweens::Scale(coin, 0.5f, _appearDuration)->SetEase(dv::EEase::OutBack).shared_from_this());
        sequence->Join(
            dv::Tweens::Move(coin, burst, _burstDuration)->SetEase(dv::EEase::OutQuad).shared_from_this());
        sequence->Append(dv::Tweens::Path(coin, {_goalPosition}, _gatherDuration, dv::EPathType::CatmullRom)
                             ->SetEase(dv::EEase::InQuad)
                             .shared_from_this());
        sequence->Join(
            dv::Tweens::Scale(coin, 1.f, _gatherDuration)->SetEase(dv::EEase::OutQuad).shared_from_this());
        sequence->Append(dv::Tweens::Scale(coin, 0.f, 0.2f)->SetEase(dv::EEase::InBack).shared_from_this());
        sequence->SetTarget(coin->Id());
        // With the default times a coin takes 0.2 + 0.4 + 0.2 = 0.8 s. The fifth starts 0.1 s
        // late, so the burst ends after 0.9 s.
        if (i > 0) sequence->SetDelay(static_cast<float>(i) * _spawnInterval);
        const dv::Handle<dv::SceneObject> handle(coin);
        sequence->OnComplete([handle] {
            if (EffectManager* effects = EffectManager::Instance()) effects->PlayCoinEffect();
            if (dv::SceneObject* c = handle.Get()) dv::SceneObject::Destroy(c);
        });
    }
}

int CoinBurstEffect::LiveCoinCount() const {
    // A handle can still resolve while its coin is being destroyed, so such coins are left out.
    return static_cast<int>(
        std::count_if(_coins.begin(), _coins.end(), [](const auto& h) { return h && !h->IsDestroying(); }));
}

void CoinBurstEffect::OnDestroy() {
    for (const auto& coin : _coins)
        if (dv::SceneObject* c = coin.Get()) dv::SceneObject::Destroy(c);
    _coins.clear();
}

}  // namespace deepvein
