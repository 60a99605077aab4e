#include "game/mine/scene/WorldAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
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
    auto* rect = Owner()->GetComponent<dv::RectTransform>();
    const dv::Canvas* canvas = Owner()->GetComponentInParent<dv::Canvas>();
    if (!target || !rect || !canvas) return;
    rect->AnchorMin = rect->AnchorMax = {0, 0};
    rect->AnchoredPosition = CanvasPoint(target->Position() + _worldOffset, canvas->ScaleFactor());
}

}  // namespace deepvein
