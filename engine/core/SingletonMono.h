#pragma once
// Managers that exist once for the whole run. SingletonMono<T> finds the one
// component of type T in the loaded scenes, or makes it on an object of its own
// that survives scene loads. While the application quits, Instance gives none,
// so late calls during shutdown do not make new objects.
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace dv {

/// Base of the scene-component managers; T is the deriving manager.
template <class T>
class SingletonMono : public Component {
public:
    /// The one instance of T, or null while the application is quitting.
    static T* Instance() {
        if (_applicationIsQuitting) {
            _instance.Reset();
            return nullptr;
        }
        std::lock_guard lock(Lock());
        T* found = _instance.Get();
        if (!found) found = Engine::Current().FindObjectOfType<T>();
        if (!found) {
            auto* object = SceneObject::Create("(singleton) " + std::string(TypeName<T>()));
            found = object->template AddComponent<T>();
            object->DontDestroyOnLoad();
        }
        found->Owner()->VisibleInHierarchy = true;
        _instance = found;
        return found;
    }

protected:
    /// Deriving managers call this first from their own Awake.
    void Awake() override { _applicationIsQuitting = false; }
    void OnApplicationQuit() override {
        _applicationIsQuitting = true;
        _instance.Reset();
    }

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static inline Handle<T> _instance;
    static inline bool _applicationIsQuitting = false;
};

/// Base of the managers that carry their own lazily made instance on an object
/// named T::INSTANCE_NAME. A manager with `static constexpr bool RECREATE = false`
/// is not made again once it has been destroyed.
template <class T>
class OwnInstance : public Component {
public:
    /// The instance, made on demand (null only for a destroyed manager that is not re-created).
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        if (_destroyed && !Recreate()) return nullptr;
        SceneObject* object = SceneObject::Create(T::INSTANCE_NAME);
        object->DontDestroyOnLoad();
        T* made = object->template AddComponent<T>();
        _instance = made;
        return made;
    }
    /// Whether the manager has been destroyed once.
    static bool WasDestroyed() { return _destroyed; }

protected:
    /// Deriving managers call this from their own OnDestroy.
    void OnDestroy() override {
        if (_instance.Get() == this) _destroyed = true;
    }

private:
    static constexpr bool Recreate() {
        if constexpr (requires { T::RECREATE; })
            return T::RECREATE;
        else
            return true;
    }
    static inline Handle<T> _instance;
    static inline bool _destroyed = false;
};

}  // namespace dv
