#pragma once
// Scene objects: a name, an active switch, a transform in a tree and the
// components attached. Objects are owned by their parent or, at the root, by
// the engine; destroy is deferred to the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dv {

/// One object of a scene.
class SceneObject final : public Object {
public:
    /// Creates an active object at the root of the loaded scene, or under a parent.
    static SceneObject* Create(std::string inName, SceneObject* inParent = nullptr);
    /// Marks the object and its children for destruction at the end of the frame.
    static void Destroy(SceneObject* inObject);
    /// Destroys a component alone, at the end of the frame.
    static void Destroy(Component* inComponent);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string inName) { _name = std::move(inName); }

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every parent active (kept up to date as switches and parents change).
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool inActive);
    bool IsDestroying() const { return _destroying; }

    /// Keep this root object (and its children) when a scene is loaded.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const;
    /// Shown in the scene hierarchy; the engine keeps it only as a flag.
    bool VisibleInHierarchy = true;

    // --- transform --------------------------------------------------------
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 inPosition) {
        _localPosition = inPosition;
        Touch();
    }
    /// Rotation about z in degrees.
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float inDegrees) {
        _localRotation = inDegrees;
        Touch();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 inScale) {
        _localScale = inScale;
        ++_scaleClock;
        Touch();
    }

    /// A reading of the clock that stamps transform changes; it only counts up.
    static std::uint64_t TransformClock() { return _transformClock; }
    /// The world transform may differ from what it was at the reading: this object or one
    /// above it was moved, turned, scaled or re-parented since. Walks the parents, never the children.
    bool MovedSince(std::uint64_t inReading) const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (o->_movedAt > inReading) return true;
        return false;
    }
    /// This object or one above it changed parents since the reading.
    bool ReparentedSince(std::uint64_t inReading) const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (o->_reparentedAt > inReading) return true;
        return false;
    }

    Vector3 Position() const;
    void SetPosition(Vector3 inWorld);
    float Rotation() const;
    void SetRotation(float inDegrees);
    /// Scale in the world (product of the scales up the tree); kept until any scale or parent changes.
    Vector3 LossyScale() const;
    /// A point given in this object's local space, in world space.
    Vector3 TransformPoint(Vector3 inLocal) const;
    /// A world point in this object's local space.
    Vector3 InverseTransformPoint(Vector3 inWorld) const;

    SceneObject* Parent() const { return _parent; }
    /// Moves the object under another parent (null: the root). With inWorldPositionStays
    /// the world position, rotation and scale are kept.
    void SetParent(SceneObject* inParent, bool inWorldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject* GetChild(std::size_t inIndex) const { return _children.at(inIndex); }
    /// A direct child by name, or null.
    SceneObject* FindChild(std::string_view inName) const;
    bool IsChildOf(const SceneObject* inAncestor) const;

    // --- components -------------------------------------------------------
    /// Adds a component; its Awake (and OnEnable) run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... inArgs) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(inArgs)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool inIncludeInactive = false) const {
        T* found = nullptr;
        Walk(inIncludeInactive, [&](const SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool inIncludeInactive = false) const {
        std::vector<T*> out;
        ForEachComponentInChildren<T>(inIncludeInactive, [&out](T* inFound) { out.push_back(inFound); });
        return out;
    }
    /// GetComponentsInChildren without the list, for work done every frame.
    template <class T, class TVisit>
    void ForEachComponentInChildren(bool inIncludeInactive, TVisit&& inVisit) const {
        Walk(inIncludeInactive, [&](const SceneObject& o) {
            for (auto& c : o._components)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) inVisit(t);
            return true;
        });
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Engine;
    friend class Component;
    explicit SceneObject(std::string inName);

    void Attach(std::unique_ptr<Component> inComponent);
    void Touch() { _movedAt = ++_transformClock; }
    void PropagateActive(bool inWasActive);
    void MarkDestroying();
    // Depth-first, self first; the visitor returns false to stop.
    template <class F>
    bool Walk(bool inIncludeInactive, F&& inVisit) const {
        if (!inIncludeInactive && !ActiveInHierarchy()) return true;
        if (_destroying) return true;
        if (!inVisit(*this)) return false;
        for (auto& child : _children)
            if (!child->Walk(inIncludeInactive, inVisit)) return false;
        return true;
    }

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    bool _survivesSceneLoad = false;
    Vector3 _localPosition;
    float _localRotation = 0;
    Vector3 _localScale{1, 1, 1};
    SceneObject* _parent = nullptr;
    std::uint64_t _movedAt = 0;
    std::uint64_t _reparentedAt = 0;
    static inline std::uint64_t _transformClock = 0;
    // Scales change rarely and are read by every sprite and collider each frame: one clock for all
    // scale and parent changes, and each object's world scale kept against its reading.
    static inline std::uint64_t _scaleClock = 1;
    mutable std::uint64_t _lossyScaleAt = 0;
    mutable Vector3 _lossyScale;
    // Owned (deleted with this object); plain pointers so taking one out of a long list is a memmove.
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// Component's two hot questions, here where the object they read is complete.
bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy();
}

bool Component::IsDestroying() const {
    return _destroying || (_owner && _owner->IsDestroying());
}

}  // namespace dv
