/*
 * Keeps a Box2D world in step with the engine's Rigidbody2D and Collider2D components. Enabling a
 * component lists it in PhysicsWorld; Sync then builds or updates bodies first, colliders next
 * because they sit on those bodies, and masses last because they depend on the shapes. A step
 * syncs, advances Box2D and writes the awake bodies back to their objects, while the spatial
 * queries sync before they look. A body taken off the simulation is destroyed and parked with its
 * shapes until it returns. Box2D pointers are used in teardown only after the engine serial shows
 * that they belong to the present world.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace dv {
namespace {

// World units per metre. Lengths, speeds and forces are divided by it on the way into Box2D and
// multiplied on the way out; torques are divided twice.
constexpr float S = Physics2D::UNITS_PER_METER;

b2Vec2 ToB2(Vector2 inWorld) {
    return {inWorld.X / S, inWorld.Y / S};
}
Vector2 FromB2(const b2Vec2& inMetres) {
    return {inMetres.x * S, inMetres.y * S};
}

b2BodyType ToB2(EBodyType inType) {
    switch (inType) {
        case EBodyType::Dynamic:
            return b2_dynamicBody;
        case EBodyType::Kinematic:
            return b2_kinematicBody;
        case EBodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Turns counterclockwise: (1, 0) by a quarter turn gives (0, 1). A negative angle takes a world
// offset into the frame of a turned body.
Vector2 Rotate(Vector2 v, float inRadians) {
    const float c = std::cos(inRadians), s = std::sin(inRadians);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

}  // namespace

// Owns the Box2D world of one engine and keeps bodies and objects in step.
class PhysicsWorld final : public IEngineSystem {
public:
    // The serial is copied into components when their Box2D objects are made, so a component that
    // outlives an engine can tell that its pointers belong to another world.
    explicit PhysicsWorld(std::uint64_t inEngineSerial)
        : _world(std::make_unique<b2World>(ToB2(Physics2D::DEFAULT_GRAVITY))), _serial(inEngineSerial) {
        _world->SetAllowSleeping(true);
    }

    // The world of the running engine.
    static PhysicsWorld& Get() { return Engine::Current().SystemAs<PhysicsWorld>(ESystem::Physics); }

    b2World& World() { return *_world; }
    std::uint64_t Serial() const { return _serial; }
    // In world units. StepWorld hands it to Box2D before stepping, so a change takes effect with
    // the next step.
    Vector2 Gravity = Physics2D::DEFAULT_GRAVITY;

    // Colliders below are marked because the new body may now be the one they belong to. Shapes
    // that were parked with it return to the list as well.
    void Register(Rigidbody2D* inBody) {
        inBody->_parked = false;
        List(*inBody);
        ReturnShapes(*inBody);
        MarkCollidersBelow(*inBody->Owner());
    }
    void Register(Collider2D* inCollider) {
        inCollider->_parked = false;
        List(*inCollider);
    }

    // On the per-step list once, however often it leaves and comes back between two syncs.
    void List(Rigidbody2D& inRb) {
        // The flag follows the component, not its enabled state: disabled and enabled again before
        // a sync, it is still on the list and must not be added twice.
        if (inRb._listed) return;
        inRb._listed = true;
        _bodies.emplace_back(&inRb);
    }
    void List(Collider2D& inC) {
        if (inC._listed) return;
        inC._listed = true;
        _colliders.emplace_back(&inC);
    }
    // Drops what left the simulation or went; what is dropped may be listed again.
    template <class T>
    static void Unlist(std::vector<Handle<T>>& ioList) {
        std::erase_if(ioList, [](const Handle<T>& h) {
            T* item = h.Get();
            // Disabled and parked items fall through and lose their flag, otherwise List would
            // refuse them when they come back.
            if (item && item->_registered && !item->_parked) return false;
            if (item) item->_listed = false;
            return true;
        });
    }

    // A body off the simulation leaves the world altogether: Box2D walks every body it holds
    // several times a step, and the sync would look at it and its shapes every step too.
    void Park(Rigidbody2D& inRb) {
        if (inRb._parked) return;
        inRb._parked = true;
        if (inRb._body) {
            // The speed is saved before the body goes: the linear part in world units, the angular
            // part in radians per second.
            inRb._parkedVelocity = FromB2(inRb._body->GetLinearVelocity());
            inRb._parkedAngularVelocity = inRb._body->GetAngularVelocity();
        }
        // Shapes go before the body because ParkShape destroys their fixtures, which needs the
        // body alive. It appends to _parkedShapes and leaves the list walked here unchanged.
        for (auto& h : inRb._shapes)
            if (Collider2D* c = h.Get(); c && c->_registered && !c->_parked) ParkShape(inRb, *c);
        if (inRb._body) {
            ForgetBody(inRb);
            _world->DestroyBody(inRb._body);
            inRb._body = nullptr;
        }
    }
    void ParkShape(Rigidbody2D& inRb, Collider2D& inC) {
        inC._parked = true;
        // Fixture first, since it may sit on the collider's own static body; destroying that body
        // would take the fixture along and leave a dead pointer.
        if (inC._fixture && inC._body) inC._body->DestroyFixture(inC._fixture);
        if (inC._ownStaticBody) _world->DestroyBody(inC._ownStaticBody);
        inC._ownStaticBody = nullptr;
        inC._fixture = nullptr;
        inC._body = nullptr;
        inC._dirty = true;
        // Remembered by the body, because a parked collider drops off the per-step list and
        // nothing else would bring it back.
        inRb._parkedShapes.emplace_back(&inC);
    }

    // Back on: on the per-step list again, its shapes with it; the next sync makes the body.
    void Unpark(Rigidbody2D& inRb) {
        if (!inRb._parked) return;
        inRb._parked = false;
        // OnDisable and the destructor clear _registered before they call this, so there the
        // shapes return and the body itself stays off the list.
        if (inRb._registered) List(inRb);
        ReturnShapes(inRb);
    }
    void ReturnShapes(Rigidbody2D& inRb) {
        for (auto& h : inRb._parkedShapes)
            if (Collider2D* c = h.Get(); c && c->_parked) {
                c->_parked = false;
                c->_dirty = true;
                // A collider disabled while parked loses the parked flag but is not listed; its
                // own OnEnable does that later.
                if (c->_registered) List(*c);
            }
        // Cleared in full: whatever the loop skipped is gone or has already been enabled again by
        // itself.
        inRb._parkedShapes.clear();
    }

    // A body came or went: only the colliders at or below its object can change the body they sit on.
    static void MarkCollidersBelow(const SceneObject& inObject) {
        inObject.ForEachComponentInChildren<Collider2D>(true, [](Collider2D* c) { c->_recheck = true; });
    }

    // A body is about to go: its shapes go with it, so colliders on it forget them.
    void ForgetBody(Rigidbody2D& inRb) {
        // Needed before the body is destroyed, since Box2D frees the fixtures with it and the
        // pointers would dangle. Colliders that sit on a different body by now keep theirs.
        b2Body* body = inRb._body;
        for (auto& h : inRb._shapes)
            if (Collider2D* c = h.Get(); c && c->_body == body) {
                c->_fixture = nullptr;
                c->_body = nullptr;
                c->_dirty = true;
            }
        inRb._shapes.clear();
        MarkCollidersBelow(*inRb.Owner());
    }

    // Builds what is missing and moves bodies whose objects were moved by code. Objects that
    // nothing moved since the last look cost a walk up their parents and nothing more.
    void Sync() {
        // Each list is pruned just before its loop, which is why the handles are dereferenced
        // there without a null test.
        Unlist(_bodies);
        for (auto& h : _bodies) SyncBody(*h.Get());
        // Pruned after the bodies are synced, because a body parked in that loop takes its shapes
        // off the simulation with it.
        Unlist(_colliders);
        for (auto& h : _colliders) SyncCollider(*h.Get());
        // A body parked just now has no Box2D body and stays listed until the next sync.
        for (auto& h : _bodies) {
            // Left to the end since each rebuilt fixture marks its body: a body with five new
            // shapes gets its mass worked out once, with all five in place.
            Rigidbody2D& rb = *h.Get();
            if (rb._massDirty && rb._body) ApplyMass(rb);
        }
    }

    // One body and its shapes, for a call that needs them now (a force on a body made this frame).
    void SyncOne(Rigidbody2D& inRb) {
        SyncBody(inRb);
        // Syncing may just have parked the body; its shapes went along and there is nothing left
        // to build.
        if (inRb._parked) return;
        for (Collider2D* c : inRb.Owner()->GetComponentsInChildren<Collider2D>(true))
            if (c->_registered && !c->_parked) SyncCollider(*c);
        if (inRb._massDirty && inRb._body) ApplyMass(inRb);
    }

    // Shared by the engine's physics stage and Physics2D::Step, so both take the same path.
    void StepWorld(float inSeconds) {
        Sync();
        // An empty world has nothing to move; Box2D would still read the system clock to time the step.
        if (_world->GetBodyCount() == 0) return;
        _world->SetGravity(ToB2(Gravity));
        // 8 velocity and 3 position iterations: more would make stacks and joints stiffer at a
        // higher cost per step.
        _world->Step(inSeconds, 8, 3);
        // Moving bodies lead their objects; static ones follow theirs.
        for (auto& h : _bodies) {
            Rigidbody2D* rb = h.Get();
            if (!rb || !rb->_body || rb->_type == EBodyType::Static || !rb->_body->IsAwake()) continue;
            SceneObject* owner = rb->Owner();
            const Vector2 p = FromB2(rb->_body->GetPosition());
            // Box2D has no depth, so the object keeps its own Z.
            const Vector3 old = owner->Position();
            const Vector3 next{p.X, p.Y, old.Z};
            const float degrees = rb->_body->GetAngle() / Mathf::DEG_TO_RAD;
            owner->SetPosition(next);
            owner->SetRotation(degrees);
            // Read back from the object and not taken from the values above, so that any rounding
            // in its setters does not look like a move made by code at the next sync.
            rb->_lastPosition = owner->Position();
            rb->_lastRotation = owner->Rotation();
            // Taken after the two writes, so that the next sync does not count them as a move and
            // push the body back to where it already is.
            rb->_seenAt = SceneObject::TransformClock();
        }
    }

    void OnPhysicsStep(float inFixedDelta) override { StepWorld(inFixedDelta); }

    int BodyCount() const { return _world->GetBodyCount(); }

private:
    void SyncBody(Rigidbody2D& inRb) {
        SceneObject* owner = inRb.Owner();
        if (!inRb._simulated) {
            Park(inRb);
            return;
        }
        if (!inRb._body) {
            b2BodyDef def;
            def.type = ToB2(inRb._type);
            def.position = ToB2(owner->Position().XY());
            def.angle = owner->Rotation() * Mathf::DEG_TO_RAD;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&inRb);
            // Back from the side with the speed it had.
            def.linearVelocity = ToB2(inRb._parkedVelocity);
            def.angularVelocity = inRb._parkedAngularVelocity;
            // Used up here. DestroyBody saves no speed, so without this a body disabled and
            // enabled again would start with the old one.
            inRb._parkedVelocity = {};
            inRb._parkedAngularVelocity = 0;
            inRb._body = _world->CreateBody(&def);
            inRb._worldSerial = _serial;
            // The body was just made at this pose; recording it keeps the move check further down
            // from setting the same transform again.
            inRb._lastPosition = owner->Position();
            inRb._lastRotation = owner->Rotation();
            inRb._seenAt = SceneObject::TransformClock();
            inRb._massDirty = true;
            MarkCollidersBelow(*owner);
        }
        // The tuning fields are plain members that code writes freely, so they are compared with
        // what Box2D holds at each sync.
        b2Body* body = inRb._body;
        if (inRb.Mass != inRb._appliedMass) inRb._massDirty = true;
        if (body->GetType() != ToB2(inRb._type)) {
            body->SetType(ToB2(inRb._type));
            // Box2D works out the mass afresh when the type changes, which drops the scaled value
            // that ApplyMass had set.
            inRb._massDirty = true;
        }
        if (body->GetGravityScale() != inRb.GravityScale) {
            // A resting body feels a stronger pull at once, so a pile can collapse.
            body->SetGravityScale(inRb.GravityScale);
            body->SetAwake(true);
        }
        // Negative drag would speed a body up, so it counts as zero.
        const float linear = std::max(0.f, inRb.LinearDrag), angular = std::max(0.f, inRb.AngularDrag);
        if (body->GetLinearDamping() != linear) body->SetLinearDamping(linear);
        if (body->GetAngularDamping() != angular) body->SetAngularDamping(angular);
        if (body->IsFixedRotation() != inRb.FreezeRotation) body->SetFixedRotation(inRb.FreezeRotation);
        if (!owner->MovedSince(inRb._seenAt)) return;
        const Vector3 position = owner->Position();
        const float rotation = owner->Rotation();
        inRb._seenAt = SceneObject::TransformClock();
        // The clock can report a move that left the same pose, such as there and back. Setting the
        // transform then would wake a resting body for nothing.
        if (!(position == inRb._lastPosition) || rotation != inRb._lastRotation) {
            body->SetTransform(ToB2(position.XY()), rotation * Mathf::DEG_TO_RAD);
            // A sleeping body would otherwise hang at its new place without falling or reacting.
            body->SetAwake(true);
            inRb._lastPosition = position;
            inRb._lastRotation = rotation;
        }
    }

    void SyncCollider(Collider2D& inC) {
        SceneObject* owner = inC.Owner();
        // A collider beside its body keeps that body wherever the object goes; others look again
        // after their object or one above it changed parents.
        const Rigidbody2D* attached = inC._attached.Get();
        const bool besideBody = attached && attached->_registered && attached->Owner() == owner;
        if (inC._recheck || (!besideBody && owner->ReparentedSince(inC._checkedAt))) {
            inC._recheck = false;
            inC._checkedAt = SceneObject::TransformClock();
            // Searches from the collider's object upward. A body found there that is not enabled
            // counts as none, so the collider stands alone.
            auto* rb = owner->GetComponentInParent<Rigidbody2D>();
            Handle<Rigidbody2D> next =
                rb && rb->_registered ? Handle<Rigidbody2D>(rb) : Handle<Rigidbody2D>();
            if (!(next == inC._attached)) {
                inC._attached = next;
                // A change of body needs a new fixture, since Box2D cannot move one from body to
                // body.
                inC._dirty = true;
            }
        }
        Rigidbody2D* rb = inC._attached.Get();
        // The case of a collider that was enabled or moved under a body already off the
        // simulation: it joins the parked shapes and waits with them.
        if (rb && rb->_parked) {
            ParkShape(*rb, inC);
            return;
        }
        b2Body* target = rb ? rb->_body : nullptr;
        if (!target) {
            // A collider without a body is a static shape of its own.
            if (!inC._ownStaticBody) {
                b2BodyDef def;
                def.type = b2_staticBody;
                inC._ownStaticBody = _world->CreateBody(&def);
                inC._dirty = true;
            }
            // When the object merely moves, the static body is shifted and the fixture on it is
            // kept.
            if (inC._dirty || owner->MovedSince(inC._placedAt)) {
                const Vector3 p = owner->Position();
                const float angle = owner->Rotation() * Mathf::DEG_TO_RAD;
                inC._placedAt = SceneObject::TransformClock();
                const b2Vec2 bp = ToB2(p.XY());
                if (inC._ownStaticBody->GetPosition() != bp || inC._ownStaticBody->GetAngle() != angle)
                    inC._ownStaticBody->SetTransform(bp, angle);
            }
            target = inC._ownStaticBody;
        } else if (inC._ownStaticBody) {
            // The collider has found a body, so its own static one goes. The fixture on that dies
            // with it, and the pointer must be cleared first or the rebuild below would destroy it
            // a second time.
            if (inC._body == inC._ownStaticBody) {
                inC._fixture = nullptr;
                inC._body = nullptr;
            }
            _world->DestroyBody(inC._ownStaticBody);
            inC._ownStaticBody = nullptr;
            inC._dirty = true;
        }
        // The usual way out: nothing changed and the shape already sits on the right body.
        if (!inC._dirty && inC._body == target && inC._fixture) return;
        if (inC._fixture && inC._body) inC._body->DestroyFixture(inC._fixture);
        inC._fixture = nullptr;
        Collider2D::Placement placement;
        // On its own static body the collider is measured against its own object, which leaves
        // just the offset, scaled, as the local centre.
        SceneObject* bodyObject = target == inC._ownStaticBody ? inC.Owner() : rb->Owner();
        const Vector3 scale = inC.Owner()->LossyScale();
        // A mirrored object has a negative scale, but a shape needs a positive size. The mirroring
        // of the offset is kept, as TransformPoint uses the signed scale.
        placement.Scale = {std::fabs(scale.X), std::fabs(scale.Y)};
        const Vector2 worldCentre = inC.Owner()->TransformPoint(Vector3(inC.Offset)).XY();
        const float bodyAngle = bodyObject->Rotation() * Mathf::DEG_TO_RAD;
        // World offset turned back into the body's frame. With the body at (100, 0) turned by 90
        // degrees and the centre at (100, 50), the offset (0, 50) becomes (50, 0).
        const Vector2 local = Rotate(worldCentre - bodyObject->Position().XY(), -bodyAngle);
        placement.Center = {local.X / S, local.Y / S};
        placement.Angle = (inC.Owner()->Rotation() - bodyObject->Rotation()) * Mathf::DEG_TO_RAD;
        b2Fixture* fixture = inC.CreateFixture(target, placement);
        fixture->SetSensor(inC.IsTrigger);
        b2Filter filter;
        filter.categoryBits = inC.CategoryBits;
        filter.maskBits = inC.MaskBits;
        fixture->SetFilterData(filter);
        fixture->SetFriction(std::max(0.f, inC.Material.Friction));
        fixture->SetRestitution(std::clamp(inC.Material.Bounciness, 0.f, 1.f));
        // The threshold is a speed in world units per second, hence the division; slower impacts
        // do not bounce.
        fixture->SetRestitutionThreshold(std::max(0.f, inC.Material.BounceThreshold) / S);
        // Lets ColliderOf find the component again from a fixture that a query reports.
        fixture->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&inC);
        inC._fixture = fixture;
        inC._body = target;
        inC._worldSerial = _serial;
        inC._dirty = false;
        if (rb) {
            // Adding a fixture makes Box2D recompute the body's mass from densities, so the wanted
            // mass has to be set again.
            rb->_massDirty = true;
            // A rebuilt collider is already in the list; a second entry would have it handled
            // twice when the body goes.
            if (std::find(rb->_shapes.begin(), rb->_shapes.end(), Handle<Collider2D>(&inC)) ==
                rb->_shapes.end())
                rb->_shapes.emplace_back(&inC);
        }
    }

    static void ApplyMass(Rigidbody2D& inRb) {
        // Cleared before the type test, so a static or kinematic body does not return here at
        // every sync; SetBodyType marks it again.
        inRb._massDirty = false;
        inRb._appliedMass = inRb.Mass;
        b2Body* body = inRb._body;
        if (body->GetType() != b2_dynamicBody) return;
        // Starts from the fixtures' own mass, not from the result of an earlier call.
        body->ResetMassData();
        b2MassData data;
        body->GetMassData(&data);
        // Kept above zero, because Box2D replaces a mass of zero or less with one of its own
        // choosing.
        const float mass = std::max(1e-4f, inRb.Mass);
        if (data.mass > 0) {
            // The shapes give the spread; the body's mass gives the amount.
            const float k = mass / data.mass;
            // Inertia scales with mass while the centre stays put: shapes that weigh 4 under a
            // Mass of 2 give k = 0.5 and half the inertia.
            data.I *= k;
            data.mass = mass;
        } else {
            // No shape gives any mass. The small inertia is there because a body with none would
            // not turn under a torque.
            data.mass = mass;
            data.I = mass * 0.01f;
        }
        body->SetMassData(&data);
    }

    std::unique_ptr<b2World> _world;
    std::uint64_t _serial = 0;
    // Handles and not pointers, since a component may be destroyed between two syncs; Unlist then
    // drops its entry.
    std::vector<Handle<Rigidbody2D>> _bodies;
    std::vector<Handle<Collider2D>> _colliders;
};

// --- colliders -----------------------------------------------------------------

Collider2D::~Collider2D() {
    // After OnDisable there is nothing left to free. The rest covers a collider destroyed while
    // still enabled.
    if (!_registered) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    auto& world = PhysicsWorld::Get();
    // Made in the world of another engine: the pointers lead nowhere in this one and must not be
    // followed.
    if (_worldSerial != world.Serial()) return;
    if (_fixture && _body) _body->DestroyFixture(_fixture);
    if (_ownStaticBody) world.World().DestroyBody(_ownStaticBody);
}

// Sets flags and lists the collider; the fixture is made at the next sync, when offset, scale and
// body are known.
void Collider2D::OnEnable() {
    _registered = true;
    _dirty = true;
    _recheck = true;
    PhysicsWorld::Get().Register(this);
}

void Collider2D::OnDisable() {
    _registered = false;
    auto& world = PhysicsWorld::Get();
    if (_worldSerial == world.Serial()) {
        if (_fixture && _body) _body->DestroyFixture(_fixture);
        if (_ownStaticBody) world.World().DestroyBody(_ownStaticBody);
        // The body has lost part of its shape, so its mass must be spread over what remains.
        if (Rigidbody2D* rb = _attached.Get()) rb->_massDirty = true;
    }
    _fixture = nullptr;
    _body = nullptr;
    _ownStaticBody = nullptr;
    // Lets go of the body; _recheck makes the next enable look for one afresh.
    _attached.Reset();
}

// Answers as of the last sync, so it is null for a collider enabled since then.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return _attached.Get();
}

bool Collider2D::OverlapPoint(Vector2 inWorldPoint) {
    // Without this a collider enabled or moved in the same frame would have no shape, or one in
    // the old place.
    PhysicsWorld::Get().Sync();
    return _fixture && _fixture->TestPoint(ToB2(inWorldPoint));
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body* inBody, const Placement& inPlacement) const {
    b2PolygonShape shape;
    // SetAsBox takes half extents: a Size.X of 100 at scale 2 gives 100 units, then converted to
    // metres. The minimum keeps a box of size zero from becoming a degenerate polygon.
    const float hx = std::max(1e-3f, Size.X * inPlacement.Scale.X / 2 / S);
    const float hy = std::max(1e-3f, Size.Y * inPlacement.Scale.Y / 2 / S);
    shape.SetAsBox(hx, hy, b2Vec2(inPlacement.Center.X, inPlacement.Center.Y), inPlacement.Angle);
    // Density 1 merely weighs the shapes against one another; ApplyMass sets the real total.
    return inBody->CreateFixture(&shape, 1.0f);
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body* inBody, const Placement& inPlacement) const {
    b2CircleShape shape;
    shape.m_p.Set(inPlacement.Center.X, inPlacement.Center.Y);
    // Box2D has no ellipse, so the larger scale wins: radius 10 at scale (1, 3) becomes 30 units.
    shape.m_radius = std::max(1e-3f, Radius * std::max(inPlacement.Scale.X, inPlacement.Scale.Y) / S);
    return inBody->CreateFixture(&shape, 1.0f);
}

// --- rigid bodies --------------------------------------------------------------

Rigidbody2D::~Rigidbody2D() {
    if (!Engine::CurrentOrNull()) return;
    if (_body) DestroyBody();
    if (_parked && _registered) {
        // Cleared first so that Unpark frees the shapes without putting the dying body on the
        // list.
        _registered = false;
        PhysicsWorld::Get().Unpark(*this);
    }
}

void Rigidbody2D::OnEnable() {
    _registered = true;
    PhysicsWorld::Get().Register(this);
}

void Rigidbody2D::OnDisable() {
    // Has to come before the rest: colliders that look for a body must no longer accept this one,
    // and Unpark must not list it.
    _registered = false;
    DestroyBody();
    // Shapes set aside with it stand on their own again, or find another body.
    PhysicsWorld::Get().Unpark(*this);
    // DestroyBody does this only when there was a Box2D body; a parked one, or one not yet built,
    // needs it here.
    PhysicsWorld::MarkCollidersBelow(*Owner());
}

void Rigidbody2D::DestroyBody() {
    if (!_body) return;
    auto& world = PhysicsWorld::Get();
    // If the serial differs, the world that owned the body is not this one, and the pointer is
    // just dropped.
    if (_worldSerial == world.Serial()) {
        world.ForgetBody(*this);
        world.World().DestroyBody(_body);
    }
    _body = nullptr;
}

void Rigidbody2D::SetBodyType(EBodyType inType) {
    _type = inType;
    _massDirty = true;
    if (_body) {
        // Applied at once, so that a force added right after the change already meets the new
        // type.
        _body->SetType(ToB2(inType));
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetSimulated(bool inSimulated) {
    if (_simulated == inSimulated) return;
    _simulated = inSimulated;
    // Switching off does nothing here; the next sync parks the body. Off and on again between two
    // syncs therefore leaves it untouched, speed included.
    if (_simulated && _parked) PhysicsWorld::Get().Unpark(*this);
}

Vector2 Rigidbody2D::Velocity() const {
    return _body ? FromB2(_body->GetLinearVelocity()) : _parkedVelocity;
}

// Brings one body up to date ahead of the next sync when it still has to be built, is due to be
// parked or, on request, has a stale mass. Velocities do not depend on mass, forces do.
void Rigidbody2D::CatchUp(bool inWithMass) {
    if (_registered && ((!_body && _simulated) || (_body && !_simulated) || (inWithMass && _massDirty)))
        PhysicsWorld::Get().SyncOne(*this);
}

void Rigidbody2D::SetVelocity(Vector2 inVelocity) {
    CatchUp(false);
    if (_body)
        _body->SetLinearVelocity(ToB2(inVelocity));
    else
        _parkedVelocity = inVelocity;
}

float Rigidbody2D::AngularVelocity() const {
    return (_body ? _body->GetAngularVelocity() : _parkedAngularVelocity) / Mathf::DEG_TO_RAD;
}

void Rigidbody2D::SetAngularVelocity(float inDegreesPerSecond) {
    CatchUp(false);
    if (_body)
        _body->SetAngularVelocity(inDegreesPerSecond * Mathf::DEG_TO_RAD);
    else
        _parkedAngularVelocity = inDegreesPerSecond * Mathf::DEG_TO_RAD;
}

void Rigidbody2D::AddForce(Vector2 inForce, EForceMode inMode) {
    CatchUp(true);
    // Forces on static, kinematic or unsimulated bodies are dropped, not saved for later. The true
    // in the calls below wakes a sleeping body.
    if (!_body || _type != EBodyType::Dynamic || !_simulated) return;
    // Force in world units is mass x units/s^2; Box2D wants mass x metres/s^2.
    if (inMode == EForceMode::Force)
        _body->ApplyForceToCenter(ToB2(inForce), true);
    else
        _body->ApplyLinearImpulseToCenter(ToB2(inForce), true);
}

void Rigidbody2D::AddTorque(float inTorque, EForceMode inMode) {
    CatchUp(true);
    if (!_body || _type != EBodyType::Dynamic || !_simulated) return;
    // Torque is a force times an arm, so it holds the unit length squared: were S 100, a torque of
    // 20000 would become 2.
    const float torque = inTorque / (S * S);
    if (inMode == EForceMode::Force)
        _body->ApplyTorque(torque, true);
    else
        _body->ApplyAngularImpulse(torque, true);
}

Vector2 Rigidbody2D::Position() const {
    // Before the body exists, or while it is parked, the object's own position stands in.
    return _body ? FromB2(_body->GetPosition()) : Owner()->Position().XY();
}

bool Rigidbody2D::IsSleeping() const {
    return _body && !_body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

bool Rigidbody2D::IsTouching() const {
    if (!_body) return false;
    // The contacts date from the last step; nothing is synced here, so a body just moved still
    // reports its old neighbours.
    for (const b2ContactEdge* edge = _body->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        // Box2D lists a contact as soon as the bounding boxes overlap, so the shapes themselves
        // must touch as well. Triggers do not count as support.
        if (contact->IsTouching() && !contact->GetFixtureA()->IsSensor() &&
            !contact->GetFixtureB()->IsSensor())
            return true;
    }
    return false;
}

// --- queries -------------------------------------------------------------------

namespace {

// The collider a shape was made for; it lives as long as the shape does.
Collider2D* ColliderOf(b2Fixture* inFixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps user data as an integer
    return reinterpret_cast<Collider2D*>(inFixture->GetUserData().pointer);
}

class ClosestRay final : public b2RayCastCallback {
public:
    explicit ClosestRay(bool inTriggers) : _triggers(inTriggers) {}
    float ReportFixture(b2Fixture* inFixture, const b2Vec2& inPoint, const b2Vec2& inNormal,
                        float inFraction) override {
        // Returning -1 tells Box2D to go on as if this fixture were not there.
        if (inFixture->IsSensor() && !_triggers) return -1;
        Hit = inFixture;
        Point = inPoint;
        Normal = inNormal;
        Fraction = inFraction;
        // Cuts the ray at this hit, so later reports can only be nearer. Box2D reports in no set
        // order: after a hit at 0.8 one at 0.3 may follow and replace it, but not one at 0.9.
        return inFraction;
    }
    b2Fixture* Hit = nullptr;
    b2Vec2 Point{0, 0}, Normal{0, 0};
    float Fraction = 0;

private:
    bool _triggers;
};

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 inPoint, bool inTriggers) : _point(inPoint), _triggers(inTriggers) {}
    bool ReportFixture(b2Fixture* inFixture) override {
        if (inFixture->IsSensor() && !_triggers) return true;
        // The query offers fixtures by bounding box, so the corner beside a circle would pass
        // without this exact test.
        if (inFixture->TestPoint(_point)) Found.push_back(ColliderOf(inFixture));
        // True keeps the query going, since all shapes under the point are wanted.
        return true;
    }
    std::vector<Collider2D*> Found;

private:
    b2Vec2 _point;
    bool _triggers;
};

}  // namespace

Vector2 Physics2D::Gravity() {
    return PhysicsWorld::Get().Gravity;
}
void Physics2D::SetGravity(Vector2 inGravity) {
    PhysicsWorld::Get().Gravity = inGravity;
}

RaycastHit2D Physics2D::Raycast(Vector2 inOrigin, Vector2 inDirection, float inDistance,
                                bool inIncludeTriggers) {
    auto& world = PhysicsWorld::Get();
    world.Sync();
    RaycastHit2D hit;
    const float length = inDirection.Length();
    // No direction or no length means no hit; this also keeps the next line from dividing by zero.
    if (length <= 0 || inDistance <= 0) return hit;
    // Only the heading of inDirection counts: (3, 4) with a distance of 10 ends at (6, 8) from the
    // origin.
    const Vector2 end = inOrigin + inDirection / length * inDistance;
    ClosestRay ray(inIncludeTriggers);
    world.World().RayCast(&ray, ToB2(inOrigin), ToB2(end));
    if (!ray.Hit) return hit;
    hit.Collider = ColliderOf(ray.Hit);
    hit.Point = FromB2(ray.Point);
    hit.Normal = {ray.Normal.x, ray.Normal.y};
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a distance of 200 is 50 world units.
    hit.Distance = ray.Fraction * inDistance;
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 inPoint, bool inIncludeTriggers) {
    auto& world = PhysicsWorld::Get();
    world.Sync();
    const b2Vec2 p = ToB2(inPoint);
    PointQuery query(p, inIncludeTriggers);
    b2AABB box;
    // A tiny box around the point gathers the candidates; PointQuery then tests the point itself.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world.World().QueryAABB(&query, box);
    return query.Found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 inPoint, bool inIncludeTriggers) {
    auto all = OverlapPointAll(inPoint, inIncludeTriggers);
    // The first one Box2D reported, which says nothing about what is drawn on top.
    return all.empty() ? nullptr : all.front();
}

int Physics2D::BodyCount() {
    auto& world = PhysicsWorld::Get();
    // The count includes the static bodies made for colliders that stand alone, and leaves out
    // parked bodies.
    world.Sync();
    return world.BodyCount();
}

int Physics2D::AwakeBodyCount() {
    auto& world = PhysicsWorld::Get();
    world.Sync();
    int awake = 0;
    // Bodies off the simulation are not in the world at all.
    for (const b2Body* b = world.World().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake()) ++awake;
    return awake;
}

void Physics2D::Step(float inSeconds) {
    PhysicsWorld::Get().StepWorld(inSeconds);
}

void Physics2D::SetContinuousCollision(bool inOn) {
    // The setting lives in the Box2D world, so a new engine starts from the default again.
    PhysicsWorld::Get().World().SetContinuousPhysics(inOn);
}

bool Physics2D::ContinuousCollision() {
    return PhysicsWorld::Get().World().GetContinuousPhysics();
}

std::unique_ptr<IEngineSystem> MakePhysicsWorld(const Engine& inEngine) {
    return std::make_unique<PhysicsWorld>(inEngine.Serial());
}

}  // namespace dv
