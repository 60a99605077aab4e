#include "game/mine/scene/WorldAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace deepvein {

dv::Vector2 WorldAnchor::CanvasPoint(dv::Vector3 inWorld, float inCanvasScale) {
    const dv::Camera* camera = dv::Camera::Main();
    if (!camera || inCanvasScale <= 0) return {};
    const dv::Vector3 screen = camera->WorldToScreenPoint(inWorld);
    return {screen.X / inCanvasScale, screen.Y / inCanvasScale};
}

void WorldAnchor::Follow() {
    dv::SceneObject* target = _target.Get();
    // Kept between frames: two hundred anchors looking up their rectangle and canvas every
    // frame were 7 % of a fast-forwarded hour. The canvas is looked up again when the element
    // moves to another parent.
    dv::RectTransform* rect = _rect.Get();
    if (!rect) _rect = rect = Owner()->GetComponent<dv::RectTransform>();
    dv::SceneObject* parent = Owner()->Parent();
    dv::Canvas* canvas = _canvas.Get();
    if (!canvas || _canvasParent.Get() != parent) {
        _canvas = canvas = Owner()->GetComponentInParent<dv::Canvas>();
        _canvasParent = parent;
    }
    if (!target || !rect || !canvas) return;
    rect->AnchorMin = rect->AnchorMax = {0, 0};
    const float scale = canvas->ScaleFactor();
    rect->AnchoredPosition = CanvasPoint(target->Position() + _worldOffset, scale);
    // A piece a whole screen or more beyond the edge is left out of the layout: thirty shafts'
    // panels would otherwise be laid out every frame for the five on screen.
    const float height = scale > 0 ? static_cast<float>(dv::Screen::Height()) / scale : 0;
    const float y = rect->AnchoredPosition.Y;
    rect->SkipLayout = height > 0 && (y < -height || y > 2 * height);
}

}  // namespace deepvein
