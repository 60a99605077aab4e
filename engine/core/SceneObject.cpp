/*
 * Maintains the object tree: creation, deferred destruction, active state, transforms, parenting
 * and component attachment. Only local transforms are authoritative; world values are worked out
 * through the parents, with world scale cached. Changes stamp a shared clock, which lets others
 * ask whether an object or one above it has moved. Active state is stored per object instead, so
 * switching or re-parenting pushes it down the tree and runs the component hooks on the way.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace dv {
namespace {
Vector3 Rotate(Vector3 inV, float inDegrees) {
    if (inDegrees == 0) return inV;
    const float r = inDegrees * Mathf::DEG_TO_RAD;
    const float c = std::cos(r), s = std::sin(r);
    return {inV.X * c - inV.Y * s, inV.X * s + inV.Y * c, inV.Z};
}
Vector3 Mul(Vector3 a, Vector3 b) {
    return {a.X * b.X, a.Y * b.Y, a.Z * b.Z};
}
Vector3 Div(Vector3 a, Vector3 b) {
    // An axis scaled to zero has no inverse; it gives 0 rather than infinity or NaN.
    auto safe = [](float n, float d) { return d == 0 ? 0.f : n / d; };
    return {safe(a.X, b.X), safe(a.Y, b.Y), safe(a.Z, b.Z)};
}
}  // namespace

SceneObject::SceneObject(std::string inName) : _name(std::move(inName)) {
    Touch();
    _reparentedAt = _movedAt;
}

SceneObject::~SceneObject() {
    // Children and components go with their object; the engine has already run their hooks.
    for (SceneObject* child : _children) delete child;
    _children.clear();
    _components.clear();
}

SceneObject* SceneObject::Create(std::string inName, SceneObject* inParent) {
    // Held by a unique_ptr until the parent or the engine takes ownership.
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(inName)));
    SceneObject* raw = owned.get();
    if (inParent) {
        Engine::Current().TouchHierarchy();
        raw->_parent = inParent;
        raw->_activeInHierarchy = inParent->_activeInHierarchy;
        inParent->_children.push_back(owned.release());
    } else {
        Engine::Current().AdoptRoot(std::move(owned));
    }
    return raw;
}

void SceneObject::Destroy(SceneObject* inObject) {
    if (!inObject || inObject->_destroying) return;
    // The whole subtree is marked, but only its top is queued; the children are deleted by its
    // destructor. The mark also makes a second Destroy return early.
    inObject->MarkDestroying();
    Engine::Current().QueueDestroy(inObject);
}

void SceneObject::Destroy(Component* inComponent) {
    if (!inComponent || inComponent->IsDestroying()) return;
    inComponent->_destroying = true;
    Engine::Current().QueueDestroy(inComponent);
}

void SceneObject::MarkDestroying() {
    _destroying = true;
    for (auto& child : _children) child->MarkDestroying();
}

void SceneObject::SetActive(bool inActive) {
    if (_activeSelf == inActive) return;
    Engine::Current().TouchHierarchy();
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = inActive;
    PropagateActive(wasActive);
}

void SceneObject::PropagateActive(bool inWasActive) {
    const bool isActive = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    _activeInHierarchy = isActive;
    // When the effective state is unchanged no hooks run and the children are left alone, since
    // their state depends on this one.
    if (isActive == inWasActive) return;
    if (isActive) {
        // Goes by index and rereads the size, because a hook may add components and so move the
        // vector's storage.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            c->RunAwake();
            // Awake may have switched the object off, so the state is read again.
            if (ActiveInHierarchy()) c->RunEnable();
        }
    } else {
        for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RunDisable();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        SceneObject* child = _children[i];
        // A child switched off by itself was inactive before and stays so; its subtree needs no
        // hooks.
        if (child->_activeSelf)
            child->PropagateActive(inWasActive);
        else
            child->_activeInHierarchy = false;
    }
}

void SceneObject::DontDestroyOnLoad() {
    SceneObject* root = this;
    while (root->_parent) root = root->_parent;
    root->_survivesSceneLoad = true;
}

bool SceneObject::SurvivesSceneLoad() const {
    const SceneObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_survivesSceneLoad;
}

// Scale, then rotation, then translation, at each level up. With scale 2, rotation 90 and position
// (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 SceneObject::TransformPoint(Vector3 inLocal) const {
    Vector3 p = Rotate(Mul(inLocal, _localScale), _localRotation) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 SceneObject::InverseTransformPoint(Vector3 inWorld) const {
    // Undoes the steps of TransformPoint in reverse, starting from the topmost parent.
    Vector3 p = _parent ? _parent->InverseTransformPoint(inWorld) : inWorld;
    return Div(Rotate(p - _localPosition, -_localRotation), _localScale);
}

Vector3 SceneObject::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void SceneObject::SetPosition(Vector3 inWorld) {
    _localPosition = _parent ? _parent->InverseTransformPoint(inWorld) : inWorld;
    Touch();
}

float SceneObject::Rotation() const {
    return _localRotation + (_parent ? _parent->Rotation() : 0.f);
}

void SceneObject::SetRotation(float inDegrees) {
    _localRotation = inDegrees - (_parent ? _parent->Rotation() : 0.f);
    Touch();
}

Vector3 SceneObject::LossyScale() const {
    // The scale clock starts at 1 and the cached reading at 0, so the first call computes. Any
    // object's scale or parent change makes every cached value stale.
    if (_lossyScaleAt != _scaleClock) {
        _lossyScale = _parent ? Mul(_parent->LossyScale(), _localScale) : _localScale;
        _lossyScaleAt = _scaleClock;
    }
    return _lossyScale;
}

void SceneObject::SetParent(SceneObject* inParent, bool inWorldPositionStays) {
    // Moving an object under itself or a descendant would make a cycle, and the walks up the
    // parents would not end.
    if (inParent == _parent || inParent == this || (inParent && inParent->IsChildOf(this))) return;
    // World values and active state are read before unlinking, while they still follow from the
    // old parent.
    const Vector3 worldPos = Position();
    const float worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = ActiveInHierarchy();
    Engine::Current().TouchHierarchy();

    // Owns the object between leaving the old owner and joining the new one.
    std::unique_ptr<SceneObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        const auto it = std::find(siblings.begin(), siblings.end(), this);
        self.reset(*it);
        siblings.erase(it);
    } else {
        self = Engine::Current().ReleaseRoot(this);
    }
    _parent = inParent;
    ++_scaleClock;
    Touch();
    // Takes the stamp Touch just made; later moves advance _movedAt alone.
    _reparentedAt = _movedAt;
    if (inParent) {
        inParent->_children.push_back(self.release());
        // Under a parent already marked, this subtree will be deleted with it, so it takes the
        // mark too.
        if (inParent->_destroying) MarkDestroying();
    } else {
        Engine::Current().AdoptRoot(std::move(self));
    }
    if (inWorldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides by the new parent's scale: world scale 2 under a parent of 4 gives local 0.5.
        _localScale = _parent ? Div(worldScale, _parent->LossyScale()) : worldScale;
        ++_scaleClock;
        Touch();
    }
    // Comes last, so enable and disable hooks see the final parent and transform.
    PropagateActive(wasActive);
}

SceneObject* SceneObject::FindChild(std::string_view inName) const {
    for (auto& c : _children)
        if (c->_name == inName) return c;
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject* inAncestor) const {
    for (const SceneObject* o = _parent; o; o = o->_parent)
        if (o == inAncestor) return true;
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> inComponent) {
    Component* c = inComponent.get();
    // Set before Awake can run, so the component already knows its object there.
    c->_owner = this;
    _components.push_back(std::move(inComponent));
    Engine::Current().RegisterComponent(c);
    if (ActiveInHierarchy()) {
        c->RunAwake();
        // Awake may have deactivated the object or destroyed the component.
        if (ActiveInHierarchy()) c->RunEnable();
    }
}

}  // namespace dv
