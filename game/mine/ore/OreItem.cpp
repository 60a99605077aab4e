#include "game/mine/ore/OreItem.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/mine/camera/CameraCullingManager.h"
#include "game/mine/random/MineRandom.h"

namespace deepvein {

void OreItem::Awake() {
    Remember();
}

void OreItem::Remember() {
    if (_remembered) return;
    dv::SpriteRenderer* image = _imgOre.Get();
    if (!image) return;
    _remembered = true;
    _initSortingOrder = image->SortingOrder;
    if (auto* culling = CameraCullingManager::Instance()) {
        culling->AddSprite(image, [self = dv::Handle<OreItem>(this)](bool inSeen) {
            if (OreItem* item = self.Get()) item->OnSeen(inSeen);
        });
        _culled = true;
    }
}

bool OreItem::Seen() const {
    const dv::SpriteRenderer* image = _imgOre.Get();
    return !image || image->Enabled();
}

void OreItem::OnSeen(bool inSeen) {
    if (inSeen) {
        SetFixedUpdating(true);
        return;
    }
    if (dv::Rigidbody2D* body = _rigidbody.Get()) body->SetSimulated(false);
    // Nothing to do while hidden: the culling wakes it when the piece is seen again.
    if (_culled) SetFixedUpdating(false);
}

void OreItem::Initialize(dv::SceneObject* inParent, int inStep, dv::Vector3 inLocalPosition) {
    Remember();
    dv::SpriteRenderer* image = _imgOre.Get();
    if (!inParent || !image || _oreItems.empty()) return;
    dv::SceneObject* self = Owner();
    self->SetParent(inParent, false);
    self->SetLocalScale({1, 1, 1});
    self->SetLocalPosition(inLocalPosition);
    const int colours = static_cast<int>(_oreColors.size());
    Step = inStep > 0 ? inStep : MineRandom::Range(1, colours + 1);
    const auto& sprite =
        _oreItems[static_cast<std::size_t>(MineRandom::Range(0, static_cast<int>(_oreItems.size())))];
    image->Image = sprite;
    if (colours > 0)
        image->Tint = _oreColors[static_cast<std::size_t>(((Step - 1) % colours + colours) % colours)];
    self->SetName("Ore " + (sprite && !sprite->Name.empty() ? sprite->Name : std::string("Item")));
    _isMovingToTarget = false;
    Unland();
    // Seen or not from the start: a piece dug off screen must not fall through the physics until
    // the next culling pass notices it.
    if (auto* culling = CameraCullingManager::Instance(); culling && _culled) {
        culling->Refresh(image);
        OnSeen(image->Enabled());
    }
}

void OreItem::MoveToTarget(dv::Vector3 inLocalPosition) {
    _targetLocalPosition = inLocalPosition;
    _isMovingToTarget = true;
    Unland();
    SetFixedUpdating(true);
}

void OreItem::FixedUpdate() {
    dv::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    // A piece the camera does not see takes no part in the physics until it comes into view: the
    // loads carried and the ore dug all over the mine would otherwise cost every step for the
    // few shafts on screen. Nothing of the game waits on where a hidden piece falls.
    dv::SceneObject* self = Owner();
    // A fixed piece that code moves (carried on a worker's back, flying between piles) would be a
    // static body placed anew every step: that costs the broad phase, and it shoves loose ore aside.
    // It rides outside the simulation and comes back once it has stayed put a while (at a low
    // frame rate it moves only every few steps).
    const double now = dv::Time::GameTime();
    if (self->MovedSince(_movedReading)) _movedAt = now;
    _movedReading = dv::SceneObject::TransformClock();
    if (_landed) {
        // It lies still outside the physics: nothing to do until a mode or a target wakes it.
        SetFixedUpdating(false);
        return;
    }
    const bool riding = body->BodyType() == dv::EBodyType::Static && now - _movedAt < SETTLE_SECONDS;
    if (!Seen()) {
        OnSeen(false);
        return;
    }
    if (body->IsSimulated() == riding) body->SetSimulated(!riding);
    if (!_isMovingToTarget) {
        Land(*body, now);
        return;
    }
    const dv::Vector3 local = self->LocalPosition();
    const dv::Vector2 delta{_targetLocalPosition.X - local.X, _targetLocalPosition.Y - local.Y};
    const float distance = delta.Length();
    if (distance >= ARRIVE_DISTANCE) {
        // The pull is far weaker than the pile's weight: it cannot move a body that has come to rest,
        // and pushing it would only keep it awake for ever.
        if (body->BodyType() == dv::EBodyType::Static || body->IsSleeping()) return;
        // The pull is in the parent's space; the body wants it in the world's.
        dv::SceneObject* parent = self->Parent();
        const dv::Vector3 worldTarget =
            parent ? parent->TransformPoint(_targetLocalPosition) : _targetLocalPosition;
        dv::Vector2 direction = (worldTarget - self->Position()).XY();
        const float length = direction.Length();
        if (length <= 0) return;
        direction = direction / length;
        const float step = dv::Time::DeltaTime();  // this step's own length
        body->AddForce(direction * (TARGET_FORCE * step));
        return;
    }
    if (body->BodyType() != dv::EBodyType::Static) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    self->SetLocalPosition(_targetLocalPosition);
    _isMovingToTarget = false;
}

void OreItem::Land(dv::Rigidbody2D& ioBody, double inNow) {
    // Under its strong pull a piece in a heap jostles its neighbours for ever, so a heap never
    // sleeps and every step pays for pieces that only wait to be picked up. A piece that has come
    // down stays where it lies; pieces landing after it come to rest on the ground beside or over it.
    // Where pieces lie moves only the pictures' draws: the reward boxes draw from their own.
    if (ioBody.BodyType() != dv::EBodyType::Dynamic || !ioBody.IsSimulated() || !ioBody.IsTouching()) {
        _touchingSince = -1;
        return;
    }
    if (_touchingSince < 0) _touchingSince = inNow;
    if (inNow - _touchingSince < LAND_SECONDS) return;
    _landed = true;
    ioBody.SetSimulated(false);
    SetFixedUpdating(false);
}

void OreItem::Unland() {
    _touchingSince = -1;
    if (!_landed) return;
    _landed = false;
    SetFixedUpdating(true);
}

dv::Rigidbody2D* OreItem::Loosen() {
    dv::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return nullptr;
    // Into the physics at once when seen; a hidden one joins when the culling shows it.
    Unland();
    body->SetSimulated(Seen());
    SetFixedUpdating(true);
    body->SetBodyType(dv::EBodyType::Dynamic);
    return body;
}

void OreItem::NormalPhysics() {
    dv::Rigidbody2D* body = Loosen();
    if (!body) return;
    body->GravityScale = 10;
    body->Mass = 0.9f;
    body->LinearDrag = 0.2f;
    body->AngularDrag = 10;
}

void OreItem::StaticPhysics() {
    // A landed piece picked up comes back as a solid one wherever code puts it.
    Unland();
    if (dv::Rigidbody2D* body = _rigidbody.Get()) body->SetBodyType(dv::EBodyType::Static);
}

void OreItem::CollapsePhysics() {
    dv::Rigidbody2D* body = Loosen();
    if (!body) return;
    body->GravityScale = 120;
    body->Mass = 0.9f;
    body->LinearDrag = 1.2f;
    body->AngularDrag = 100;
}

void OreItem::ZeroPhysics() {
    dv::Rigidbody2D* body = Loosen();
    if (!body) return;
    body->GravityScale = 0;
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
}

void OreItem::ApplyBounce(float inForce) {
    dv::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    const float a = MineRandom::Range(1.5f, 2.f);
    const float b = MineRandom::Range(1.5f, 2.5f);
    const float c = MineRandom::Range(5.f, 15.f);
    body->AddForce({-inForce * a, inForce * b}, dv::EForceMode::Impulse);
    body->AddAngularImpulse(-c);
    body->GravityScale = 120;
}

void OreItem::SetSortingOrder(int inOrder) {
    Remember();
    if (dv::SpriteRenderer* image = _imgOre.Get()) image->SortingOrder = inOrder + _initSortingOrder;
}

int OreItem::GetSortingOrder() const {
    const dv::SpriteRenderer* image = _imgOre.Get();
    return image ? image->SortingOrder : 0;
}

dv::Color OreItem::GetColor() const {
    const dv::SpriteRenderer* image = _imgOre.Get();
    return image ? image->Tint : dv::Color::White();
}

void OreItem::SetColor(dv::Color inColor) {
    if (dv::SpriteRenderer* image = _imgOre.Get()) image->Tint = inColor;
}

void OreItem::SetActive(bool inActive) {
    Owner()->SetActive(inActive);
}

}  // namespace deepvein
