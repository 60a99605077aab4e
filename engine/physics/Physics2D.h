#pragma once
// 2D physics over Box2D: rigid bodies, circle and box colliders with a material,
// stepped on the fixed physics step. Everything here is in world units (a shaft
// is about 200 units tall); Box2D sees metres of UNITS_PER_METER units, so
// ore pieces of a few units are the fractions of a metre it handles best.
// Bodies follow their objects: a moved object moves its body, and after each
// step a dynamic or kinematic body writes its position and rotation back to its object.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Body;
class b2Fixture;

namespace dv {

class Rigidbody2D;
class PhysicsWorld;

/// How a body moves.
enum class EBodyType : std::uint8_t {
    Dynamic,    ///< moved by gravity, forces and contacts
    Kinematic,  ///< moved by its velocity or its object only, pushes dynamic bodies
    Static,     ///< never moves
};

/// Whether a push lasts the step or is a kick of momentum at once.
enum class EForceMode : std::uint8_t { Force, Impulse };

/// Surface of a collider.
struct PhysicsMaterial2D {
    float Friction = 0.4f;
    /// 0 no bounce, 1 a bounce to the same height.
    float Bounciness = 0;
    /// World units per second of approach below which a contact does not bounce; the lower of two
    /// touching shapes counts. Under a strong pull a resting body meets the ground at speed every
    /// step, so it needs a higher threshold to settle and sleep.
    float BounceThreshold = 20;
};

/// Shape that collides, on an object with a Rigidbody2D (or under one); alone it is static.
class Collider2D : public Component {
public:
    ~Collider2D() override;
    /// Centre of the shape in the object's space.
    Vector2 Offset;
    /// Reports overlaps without pushing anything.
    bool IsTrigger = false;
    PhysicsMaterial2D Material;
    /// Collision groups: two shapes touch only when each one's mask has the other's category.
    std::uint16_t CategoryBits = 0x0001;
    std::uint16_t MaskBits = 0xFFFF;
    /// Rebuilds the shape after its size, offset, trigger flag, groups or material changed.
    void Refresh() { _dirty = true; }
    /// The body the shape moves with, or null for a static shape of its own.
    Rigidbody2D* AttachedRigidbody() const;
    /// Whether a world point lies inside the shape.
    bool OverlapPoint(Vector2 inWorldPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;
    struct Placement {
        Vector2 Center;   // in the body's frame, metres
        float Angle = 0;  // radians, relative to the body
        Vector2 Scale{1, 1};
    };
    /// Adds the shape to a body; inPlacement says where it sits on the body.
    virtual b2Fixture* CreateFixture(b2Body* inBody, const Placement& inPlacement) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    b2Fixture* _fixture = nullptr;
    b2Body* _body = nullptr;
    b2Body* _ownStaticBody = nullptr;
    Handle<Rigidbody2D> _attached;
    std::uint64_t _worldSerial = 0;
    // Transform-clock readings: when the body it sits on was last looked for, when its own static
    // shape was last placed.
    std::uint64_t _checkedAt = 0;
    std::uint64_t _placedAt = 0;
    bool _dirty = true;
    // A body above it came or went: look again for the one it sits on.
    bool _recheck = true;
    bool _registered = false;
    // Set aside with its parked body: off the per-step list until the body comes back.
    bool _parked = false;
    bool _listed = false;  // on the world's per-step list
};

/// An axis-aligned box in the object's space.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 Size{1, 1};

protected:
    b2Fixture* CreateFixture(b2Body* inBody, const Placement& inPlacement) const override;
};

/// A circle in the object's space.
class CircleCollider2D final : public Collider2D {
public:
    float Radius = 0.5f;

protected:
    b2Fixture* CreateFixture(b2Body* inBody, const Placement& inPlacement) const override;
};

/// Makes its object a physical body.
class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    EBodyType BodyType() const { return _type; }
    void SetBodyType(EBodyType inType);
    /// Mass in kilograms, spread over the colliders.
    float Mass = 1;
    float GravityScale = 1;
    /// Slows the body down as if through air; 0 never slows.
    float LinearDrag = 0;
    float AngularDrag = 0.05f;
    bool FreezeRotation = false;

    /// World units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 inVelocity);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float inDegreesPerSecond);
    /// A push at the centre of mass: with Force it lasts the coming step, with Impulse it changes the
    /// velocity at once.
    void AddForce(Vector2 inForce, EForceMode inMode = EForceMode::Force);
    /// A turning push (world-unit torque); with Impulse it is an angular impulse.
    void AddTorque(float inTorque, EForceMode inMode = EForceMode::Force);
    /// A kick of angular momentum.
    void AddAngularImpulse(float inImpulse) { AddTorque(inImpulse, EForceMode::Impulse); }
    /// Where the body is now, world units.
    Vector2 Position() const;
    bool IsSleeping() const;
    void WakeUp();
    /// Whether one of its shapes touched a solid shape (no trigger) in the last step.
    bool IsTouching() const;
    /// Off: the body leaves the simulation (nothing touches it, no query finds it, forces do
    /// nothing, it does not move and costs nothing when its object moves); on again: it comes
    /// back where its object is then, with the velocity it had. On by default.
    bool IsSimulated() const { return _simulated; }
    void SetSimulated(bool inSimulated);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void DestroyBody();
    // Makes a missing body or parks one gone off before a call that needs the truth now.
    void CatchUp(bool inWithMass);

    EBodyType _type = EBodyType::Dynamic;
    b2Body* _body = nullptr;
    std::uint64_t _worldSerial = 0;
    bool _massDirty = true;
    bool _registered = false;
    bool _simulated = true;
    // Off the simulation and taken out of the world: no Box2D body, off the per-step lists, its
    // shapes set aside until it comes back.
    bool _parked = false;
    bool _listed = false;  // on the world's per-step list
    Vector2 _parkedVelocity;
    float _parkedAngularVelocity = 0;
    std::vector<Handle<Collider2D>> _parkedShapes;
    float _appliedMass = -1;
    // What the body last wrote to its object, to notice code moving the object.
    Vector3 _lastPosition;
    float _lastRotation = 0;
    // The transform-clock reading of that; an object not moved since needs no look.
    std::uint64_t _seenAt = 0;
    // Colliders that made shapes on the body, so its end reaches them without a search.
    std::vector<Handle<Collider2D>> _shapes;
};

/// What a ray hit.
struct RaycastHit2D {
    Collider2D* Collider = nullptr;
    Vector2 Point;
    Vector2 Normal;
    /// World units from the ray's origin.
    float Distance = 0;
    explicit operator bool() const { return Collider != nullptr; }
};

/// The physics world of the running engine.
class Physics2D {
public:
    /// World units per Box2D metre.
    static constexpr float UNITS_PER_METER = 20.f;
    /// Earth's pull in world units per second squared.
    static constexpr Vector2 DEFAULT_GRAVITY{0, -9.81f * UNITS_PER_METER};

    static Vector2 Gravity();
    static void SetGravity(Vector2 inGravity);
    /// The first collider along a ray (triggers skipped unless asked for); an empty hit when none.
    static RaycastHit2D Raycast(Vector2 inOrigin, Vector2 inDirection, float inDistance,
                                bool inIncludeTriggers = false);
    /// A collider under a world point (any one when several), or null.
    static Collider2D* OverlapPoint(Vector2 inPoint, bool inIncludeTriggers = true);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 inPoint, bool inIncludeTriggers = true);
    /// Bodies in the world, shapes of their own included.
    static int BodyCount();
    /// Simulated bodies that are awake and not static (the ones the world moves each step).
    static int AwakeBodyCount();
    /// Advances the world by one step at once (the frame loop does this on its fixed steps).
    static void Step(float inSeconds);
    /// Sweeps fast bodies against static shapes so they cannot pass through a floor in one step
    /// (on by default; a collapsing pile falls fast). Off is cheaper where nothing moves fast.
    static void SetContinuousCollision(bool inOn);
    static bool ContinuousCollision();
};

}  // namespace dv
