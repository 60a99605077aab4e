/*
 * Keeps one list of cameras per engine and converts between world units and screen pixels. A
 * camera joins the list when constructed and leaves it when destroyed; Main and AllEnabled filter
 * that list at each call. The conversions read the camera's position and the current Screen size,
 * so Screen must hold the output size before they are used. ScreenToWorldPoint builds on
 * ScreenPointToRay.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"

namespace dv {
namespace {
// The cameras of one run.
struct Cameras {
    std::vector<Camera*> All;
    std::uint64_t NextOrder = 1;
};
Cameras& TheCameras() {
    return Engine::Current().Store<Cameras>();
}
}  // namespace

Camera::Camera() {
    Cameras& cameras = TheCameras();
    _creationOrder = cameras.NextOrder++;
    cameras.All.push_back(this);
}

Camera::~Camera() {
    // CurrentOrNull, unlike the constructor's Current, lets a camera be destroyed with no engine
    // running; there is then no list to leave.
    if (Engine* engine = Engine::CurrentOrNull()) std::erase(engine->Store<Cameras>().All, this);
}

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (Camera* c : engine->Store<Cameras>().All)
        if (c->IsMain && c->Owner() && c->IsActiveAndEnabled() && !c->IsDestroying()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> out;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return out;
    for (Camera* c : engine->Store<Cameras>().All)
        if (c->Owner() && c->IsActiveAndEnabled() && !c->IsDestroying()) out.push_back(c);
    // Equal depths fall back to creation order. RenderSystem takes the front camera's background
    // for the clear.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->Depth != b->Depth ? a->Depth < b->Depth : a->_creationOrder < b->_creationOrder;
    });
    return out;
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

Rect Camera::ViewRect() const {
    const Vector3 p = Owner()->Position();
    const float h = OrthographicSize, w = HalfWidth();
    return {p.X - w, p.Y - h, 2 * w, 2 * h};
}

float Camera::UnitsPerPixel() const {
    return 2 * OrthographicSize / static_cast<float>(Screen::Height());
}

Vector3 Camera::WorldToScreenPoint(Vector3 inWorld) const {
    const Vector3 cam = Owner()->Position();
    const auto w = static_cast<float>(Screen::Width());
    const auto h = static_cast<float>(Screen::Height());
    const Vector3 rel = inWorld - cam;
    float halfH = OrthographicSize;
    if (!Orthographic) {
        // At or behind the camera there is no projection, and a depth of 0 would divide by zero
        // below; callers must check that Z is positive.
        if (rel.Z <= 0) return {0, 0, rel.Z};
        halfH = rel.Z * std::tan(FieldOfView * 0.5f * Mathf::DEG_TO_RAD);
    }
    const float halfW = halfH * Aspect();
    // With size 5 on a 540 by 960 screen, a point 2.5 units above the camera lands at 0.75 of the
    // height, pixel 720.
    return {(rel.X / halfW * 0.5f + 0.5f) * w, (rel.Y / halfH * 0.5f + 0.5f) * h, rel.Z};
}

Ray Camera::ScreenPointToRay(Vector2 inScreen) const {
    const Vector3 cam = Owner()->Position();
    const float nx = inScreen.X / static_cast<float>(Screen::Width()) * 2 - 1;
    const float ny = inScreen.Y / static_cast<float>(Screen::Height()) * 2 - 1;
    if (Orthographic) return {{cam.X + nx * HalfWidth(), cam.Y + ny * OrthographicSize, cam.Z}, {0, 0, 1}};
    const float t = std::tan(FieldOfView * 0.5f * Mathf::DEG_TO_RAD);
    Vector3 dir{nx * t * Aspect(), ny * t, 1};
    return {cam, dir / dir.Length()};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 inScreen, float inWorldZ) const {
    const Ray ray = ScreenPointToRay(inScreen);
    if (Orthographic) return {ray.Origin.X, ray.Origin.Y, inWorldZ};
    // Perspective: where the ray meets the plane; a plane behind the camera gives the camera's own point.
    const float dz = inWorldZ - ray.Origin.Z;
    if (dz <= 0) return ray.Origin;
    // Direction has unit length, so its Z drops below 1 away from the centre; dividing by it turns
    // depth into distance along the ray.
    const float t = dz / ray.Direction.Z;
    return ray.Origin + ray.Direction * t;
}

}  // namespace dv
