#pragma once
// One ore picture: a tinted chunk with a circle collider and a body. It sits in
// a pile, lies on the ground or flies between piles; its four physics modes
// decide whether it falls, collapses, floats or stays put.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

namespace deepvein {

/// A piece of ore shown in the mine.
class OreItem : public dv::Component {
public:
    /// Distance below which an item approaching its target snaps onto it.
    static constexpr float ARRIVE_DISTANCE = 0.5f;
    /// Strength of the pull towards the target, times the physics step length.
    static constexpr float TARGET_FORCE = 10.f;
    /// Seconds a fixed piece that code moved stays out of the physics after its last move.
    static constexpr double SETTLE_SECONDS = 0.5;
    /// Seconds a loose piece touches the ground or other ore before it has landed: it then leaves the
    /// physics and lies where it is until picked up or given a mode.
    static constexpr double LAND_SECONDS = 0.2;

    /// Puts the item under a parent at a local position with a colour step (a random one when 0 or
    /// less) and a randomly chosen picture; nothing without a parent, a renderer or pictures.
    void Initialize(dv::SceneObject* inParent, int inStep, dv::Vector3 inLocalPosition);
    /// Starts pulling the item towards a position in its parent's space.
    void MoveToTarget(dv::Vector3 inLocalPosition);

    /// Falls like loose ore.
    void NormalPhysics();
    /// Stays where it is, immovable.
    void StaticPhysics();
    /// Falls hard and heavy, for a pile that gives way.
    void CollapsePhysics();
    /// Floats where it is, at rest.
    void ZeroPhysics();
    /// Kicks the item up and sideways, spinning, and makes it fall hard.
    void ApplyBounce(float inForce);

    /// Drawing order above the template's own.
    void SetSortingOrder(int inOrder);
    int GetSortingOrder() const;
    dv::SpriteRenderer* GetImage() const { return _imgOre.Get(); }
    /// The tint (white without a renderer).
    dv::Color GetColor() const;
    void SetColor(dv::Color inColor);
    void SetActive(bool inActive);

    bool IsMovingToTarget() const { return _isMovingToTarget; }
    /// A loose piece that has landed and lies outside the physics.
    bool HasLanded() const { return _landed; }
    dv::Vector3 TargetLocalPosition() const { return _targetLocalPosition; }

    /// Colour step, 1 at creation.
    int Step = 1;

    // --- template -------------------------------------------------------------
    dv::Handle<dv::SpriteRenderer> _imgOre;
    /// One tint per colour step.
    std::vector<dv::Color> _oreColors;
    /// Pictures to choose from.
    std::vector<std::shared_ptr<const dv::Sprite>> _oreItems;
    dv::Handle<dv::CircleCollider2D> _circleCollider;
    dv::Handle<dv::Rigidbody2D> _rigidbody;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    friend class OrePoolManager;
    // Takes the template's drawing order and registers for culling, once the renderer is wired.
    void Remember();
    // The culling showed or hid the picture.
    void OnSeen(bool inSeen);
    // The picture shows (or there is none to cull).
    bool Seen() const;
    // The loose modes' common start: a dynamic body, simulated when seen; null without a body.
    dv::Rigidbody2D* Loosen();
    // A loose piece that has touched something LAND_SECONDS without a break leaves the physics.
    void Land(dv::Rigidbody2D& ioBody, double inNow);
    // Back under the physics' rules: a mode, a target or a new life from the pool.
    void Unland();

    // Where the pool keeps it: its place among the lent items (-1: not lent), and whether it waits in the
    // pool.
    int _lentSlot = -1;
    bool _pooled = false;

    bool _remembered = false;
    // Under the camera's culling, which tells it when it is seen again.
    bool _culled = false;
    bool _isMovingToTarget = false;
    // When code last moved it (game time), and the transform-clock reading that was checked at.
    double _movedAt = -SETTLE_SECONDS;
    std::uint64_t _movedReading = 0;
    // Since when (game time) a loose piece has touched something without a break; below 0: it has not.
    double _touchingSince = -1;
    bool _landed = false;
    dv::Vector3 _targetLocalPosition;
    int _initSortingOrder = 0;
};

}  // namespace deepvein
