#pragma once
// The ground line fallen ore lands on: a solid box collider along the floor.
#include "engine/core/Component.h"

namespace deepvein {

/// Ground for falling ore.
class Floor : public dv::Component {
public:
    /// Approach speed (world units per second) below which ore does not bounce off the floor.
    static constexpr float BOUNCE_THRESHOLD = 800;

    /// Height of the ground line in the object's space.
    float _floorY = -50;
    float _width = 1000;
    float _thickness = 10;

protected:
    void Awake() override;
};

}  // namespace deepvein
