/*
 * Turns the input manager's touch events into a click on a rectangle in the world. A press inside
 * arms the area, a drag disarms it, and a release inside while still armed raises OnClick. Start
 * subscribes and OnDestroy unsubscribes, because the callbacks hold a bare pointer to this object.
 */
#include "game/mine/facilities/WorldTapArea.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/mine/camera/InputManager.h"

namespace deepvein {
namespace {
// The interface lies above the world: a press on it is never a tap on the mine.
bool IsInterface(const dv::SceneObject* inHit) {
    return inHit && inHit->GetComponent<dv::RectTransform>();
}
}  // namespace

// Tested in the object's own space, so the rectangle follows its transform. Edges count as inside:
// a width of 2 with no offset accepts X from -1 to 1.
bool WorldTapArea::Contains(dv::Vector3 inWorld) const {
    const dv::Vector3 local = Owner()->InverseTransformPoint(inWorld);
    return std::abs(local.X - Offset.X) <= std::abs(Size.X) / 2 &&
           std::abs(local.Y - Offset.Y) <= std::abs(Size.Y) / 2;
}

bool WorldTapArea::ContainsScreenPoint(dv::Vector2 inScreen) const {
    const dv::Camera* camera = dv::Camera::Main();
    return camera && Contains(camera->ScreenToWorldPoint(inScreen, 0));
}

void WorldTapArea::Start() {
    InputManager* input = InputManager::Instance();
    if (!input) return;
    _began = input->OnTouchBegan.Add([this](dv::Vector2 p, dv::SceneObject* hit) { Began(p, hit); });
    _ended = input->OnTouchEnded.Add([this](dv::Vector2 p, dv::SceneObject* hit) { Ended(p, hit); });
    _drag = input->OnDragBegan.Add([this](dv::Vector2, dv::SceneObject*) { _pressed = false; });
}

void WorldTapArea::OnDestroy() {
    if (InputManager* input = InputManager::Instance()) {
        input->OnTouchBegan.Remove(_began);
        input->OnTouchEnded.Remove(_ended);
        input->OnDragBegan.Remove(_drag);
    }
}

void WorldTapArea::Began(dv::Vector2 inPosition, dv::SceneObject* inHit) {
    _pressed = IsActiveAndEnabled() && !IsInterface(inHit) && ContainsScreenPoint(inPosition);
}

void WorldTapArea::Ended(dv::Vector2 inPosition, dv::SceneObject* inHit) {
    // The conditions are tested again at release, so an area disabled since the press, or a finger
    // that ends on the interface, gives no click.
    const bool tap =
        _pressed && IsActiveAndEnabled() && !IsInterface(inHit) && ContainsScreenPoint(inPosition);
    // Cleared before the handlers run, so the press is already used up whatever they do.
    _pressed = false;
    if (tap) OnClick.Raise();
}

}  // namespace deepvein
