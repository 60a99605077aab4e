#pragma once
// The ground line fallen ore lands on: a solid box collider along the floor.
#include "engine/core/Component.h"

namespace deepvein {

/// Ground for falling ore.
class Floor : public dv::Component {
public:
    /// Height of the ground line in the object's space.
    float _floorY = -50;
    float _width = 1000;
    float _thickness = 10;

protected:
    void Awake() override;
};

}  // namespace deepvein
