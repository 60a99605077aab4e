#pragma once
// A camera looking along +z at the plane of the game. Orthographic by default:
// OrthographicSize is half the view's height in world units and the width
// follows the screen's aspect. Several cameras may exist; one is the main one.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace dv {

/// A ray in the world.
struct Ray {
    Vector3 Origin;
    Vector3 Direction;
};

/// A view onto the world.
class Camera : public Component {
public:
    /// Registers the camera for Main and AllEnabled.
    Camera();
    ~Camera() override;

    /// Half the view's height in world units.
    float OrthographicSize = 5;
    /// Off for a perspective camera (used for picking; drawing is always orthographic).
    bool Orthographic = true;
    /// Vertical field of view in degrees, for a perspective camera.
    float FieldOfView = 60;
    /// Cameras draw in ascending depth; the lowest one clears the screen.
    float Depth = 0;
    /// What the lowest camera clears the screen to.
    Color BackgroundColor = Color::FromBytes(38, 30, 26);
    /// Whether the lowest camera clears the screen first; off when the scene covers every pixel anyway.
    bool ClearBackground = true;
    /// Marks the scene's main camera.
    bool IsMain = false;

    /// The first enabled main camera in creation order, else null.
    static Camera* Main();
    /// Enabled cameras on active objects, in drawing order.
    static std::vector<Camera*> AllEnabled();

    /// Width over height of what this camera shows (the screen's).
    float Aspect() const;
    /// Half the view's width in world units.
    float HalfWidth() const { return OrthographicSize * Aspect(); }
    /// The world rectangle an orthographic camera shows.
    Rect ViewRect() const;

    /// Screen pixels (origin bottom left) of a world point; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 inWorld) const;
    /// The world point under a screen pixel, on the plane at world depth inWorldZ.
    Vector3 ScreenToWorldPoint(Vector2 inScreen, float inWorldZ = 0) const;
    /// The ray from the camera through a screen pixel.
    Ray ScreenPointToRay(Vector2 inScreen) const;
    /// World units per screen pixel (orthographic).
    float UnitsPerPixel() const;

private:
    std::uint64_t _creationOrder;
};

}  // namespace dv
