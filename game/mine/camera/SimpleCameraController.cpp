/*
 * Pans and zooms an orthographic camera inside a rectangular boundary. Drags and zooming do not
 * move the camera themselves: they change targetPosition or the camera's size, and LateUpdate then
 * eases x and y towards the target. New targets from input pass through Clamp, whose limits depend
 * on the current size. The drag and zoom helpers rely on LateUpdate having checked that the camera
 * exists.
 */
#include "game/mine/camera/SimpleCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SmoothDamp.h"
#include "engine/ui/EventSystem.h"

namespace deepvein {

// Template fields are set after the component is added, so the camera is taken at Start.
void SimpleCameraController::Start() {
    camera = Owner()->GetComponent<dv::Camera>();
    if (!camera) camera = dv::Camera::Main();
    dv::Camera* cam = camera.Get();
    if (!cam) return;
    targetPosition = cam->Owner()->Position();
    // The size comes before SetPosition, because Clamp works out its limits from it.
    cam->OrthographicSize = maxZoom;
    SetPosition(cam->Owner()->Position().XY());
}

dv::Vector3 SimpleCameraController::Clamp(dv::Vector3 inPosition) const {
    dv::Camera* cam = camera.Get();
    if (!cam) return inPosition;
    const float a = cam->OrthographicSize;
    // Half the view's width, as the orthographic size is half its height: size 540 on a 1920 by
    // 1080 screen gives 960.
    const float b = a * static_cast<float>(dv::Screen::Width()) / static_cast<float>(dv::Screen::Height());
    // A view wider than the boundary sits on its left or bottom edge; the lower bound is
    // applied last so that clamping twice gives the same place.
    auto clamp = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
    // Keeps the view's edges, not just its centre, inside the boundary. For x from 0 to 100 and a
    // half width of 20 the centre stays within 20 to 80; with a half width of 60 the limits cross
    // and 60 wins, putting the left edge on 0.
    return {clamp(inPosition.X, minBoundary.X + b, maxBoundary.X - b),
            clamp(inPosition.Y, minBoundary.Y + a, maxBoundary.Y - a), inPosition.Z};
}

void SimpleCameraController::SetPosition(dv::Vector2 inPosition) {
    dv::Camera* cam = camera.Get();
    if (!cam) return;
    targetPosition = Clamp({inPosition.X, inPosition.Y, cam->Owner()->Position().Z});
    cam->Owner()->SetPosition(targetPosition);
    // Speed left from an earlier approach would otherwise push the camera off the place just set.
    currentVelocity = {};
}

dv::Vector3 SimpleCameraController::PointerWorld(dv::Vector2 inScreen) const {
    dv::Camera* cam = camera.Get();
    return cam->ScreenToWorldPoint(inScreen, 0);
}

void SimpleCameraController::LateUpdate() {
    dv::Camera* cam = camera.Get();
    if (!cam) return;
    // With the mouse over the interface, drag and zoom input is ignored, but the approach to the
    // target below goes on.
    if (!(dv::Input::MousePresent() && dv::EventSystem::IsPointerOverUi())) {
        HandleDrag();
        HandleZoom();
    }
    const float dt = dv::Time::DeltaTime();
    dv::Vector3 p = cam->Owner()->Position();
    p.X = dv::SmoothDamp(p.X, targetPosition.X, currentVelocity.X, smoothTime, dt);
    p.Y = dv::SmoothDamp(p.Y, targetPosition.Y, currentVelocity.Y, smoothTime, dt);
    cam->Owner()->SetPosition(p);
}

void SimpleCameraController::HandleDrag() {
    bool held = false;
    dv::Vector2 pointer;
    if (dv::Input::TouchCount() > 0) {
        const dv::Touch t = dv::Input::GetTouch(0);
        held = t.Phase != dv::ETouchPhase::Ended && t.Phase != dv::ETouchPhase::Canceled;
        pointer = t.Position;
    } else if (dv::Input::MousePresent()) {
        held = dv::Input::GetMouseButton(0);
        pointer = dv::Input::MousePosition();
    }
    if (!held) {
        isDragging = false;
        return;
    }
    const dv::Vector3 world = PointerWorld(pointer);
    // The first held frame only records where the pointer is, so taking hold does not shift the
    // target.
    if (!isDragging) {
        isDragging = true;
        dragOrigin = world;
        return;
    }
    // The target moves against the pointer: going from world x 10 to 7 adds 3 times dragSpeed,
    // before clamping.
    targetPosition = Clamp(targetPosition + (dragOrigin - world) * dragSpeed);
    dragOrigin = world;
}

void SimpleCameraController::HandleZoom() {
    dv::Camera* cam = camera.Get();
    const float dt = dv::Time::DeltaTime();
    float change = 0;
    if (dv::Input::TouchCount() == 2) {
        const dv::Touch a = dv::Input::GetTouch(0), b = dv::Input::GetTouch(1);
        // Subtracting each finger's last movement gives their earlier distance. Fingers spreading
        // from 200 to 260 pixels give -60, which shrinks the size and zooms in when zoomSpeed is
        // positive.
        const float before = ((a.Position - a.DeltaPosition) - (b.Position - b.DeltaPosition)).Length();
        const float now = (a.Position - b.Position).Length();
        change = (before - now) * zoomSpeed * dt;
    } else if (dv::Input::MousePresent()) {
        change = mousewheelZoomSpeed * -dv::Input::MouseScrollDelta().Y * dt;
    }
    // The cut-off applies to the change in size after scaling by frame time, not to the raw input.
    if (std::fabs(change) <= 0.01f) return;
    cam->OrthographicSize = std::min(std::max(cam->OrthographicSize + change, minZoom), maxZoom);
    // A larger view has tighter limits, so a target that was valid before zooming out may now lie
    // outside them.
    targetPosition = Clamp(targetPosition);
}

}  // namespace deepvein
