#pragma once
// Pins a piece of interface to a point of the mine: every frame, after the
// camera has moved, the element takes the screen place of a world point. The
// facilities' buttons, texts and gauges ride with their buildings this way.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dv {
class Canvas;
class RectTransform;
}  // namespace dv

namespace deepvein {

/// Keeps a RectTransform over a world point.
class WorldAnchor : public dv::Component {
public:
    /// The world object followed (template); the element stays put without one.
    dv::Handle<dv::SceneObject> _target;
    /// World units from the target's position.
    dv::Vector3 _worldOffset;

    /// Canvas units of a world point seen through the main camera (origin bottom left).
    static dv::Vector2 CanvasPoint(dv::Vector3 inWorld, float inCanvasScale);
    /// Moves the element now.
    void Follow();

protected:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    dv::Handle<dv::RectTransform> _rect;
    dv::Handle<dv::Canvas> _canvas;
    dv::Handle<dv::SceneObject> _canvasParent;  // the parent the canvas was found from
};

}  // namespace deepvein
