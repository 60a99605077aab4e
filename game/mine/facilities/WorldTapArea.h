#pragma once
// A tap on a piece of the mine (a facility's room, a miner): a rectangle in its
// object's space that reports a press and release inside it, without a drag in
// between and not on the interface above it. A drag that scrolls the mine is no tap.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace deepvein {

/// A tappable rectangle of the world.
class WorldTapArea : public dv::Component {
public:
    /// The rectangle's size and centre in the object's space (template).
    dv::Vector2 Size{100, 100};
    dv::Vector2 Offset;
    /// Raised on a tap inside the rectangle.
    dv::Event<> OnClick;

    /// Whether a world point lies inside the rectangle.
    bool Contains(dv::Vector3 inWorld) const;
    /// Whether a screen point (pixels, origin bottom left) lies inside, seen through the main camera.
    bool ContainsScreenPoint(dv::Vector2 inScreen) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Began(dv::Vector2 inPosition, dv::SceneObject* inHit);
    void Ended(dv::Vector2 inPosition, dv::SceneObject* inHit);

    bool _pressed = false;
    dv::EventToken _began = 0, _ended = 0, _drag = 0;
};

}  // namespace deepvein
