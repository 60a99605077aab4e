#pragma once
// Coins that pop out of a point, spread, then gather into the gold counter.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace deepvein {

/// A burst of coins flying to a goal.
class CoinBurstEffect : public dv::Component {
public:
    /// Template name of one coin.
    std::string _coinTemplate;
    int _numberOfCoins = 5;
    float _minBurstRadius = 30;
    float _maxBurstRadius = 140;
    dv::Vector3 _goalPosition;
    float _spawnInterval = 0.025f;
    float _appearDuration = 0.15f;
    float _burstDuration = 0.2f;
    float _gatherDuration = 0.4f;

    /// Where the coins gather (world).
    void SetGoal(dv::Vector3 inPosition) { _goalPosition = inPosition; }
    dv::Vector3 Goal() const { return _goalPosition; }
    /// Throws the coins from a world point.
    void PlayCoinBurst(dv::Vector3 inStart);
    /// Coins made and still flying.
    int LiveCoinCount() const;

protected:
    void OnDestroy() override;

private:
    std::vector<dv::Handle<dv::SceneObject>> _coins;
};

}  // namespace deepvein
