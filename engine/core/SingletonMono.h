#pragma once
// Managers that exist once for the whole run. SingletonMono<T> finds the one
// component of type T in the loaded scenes, or makes it on an object of its own
// that survives scene loads. Once the engine has quit, Instance gives none, so
// late calls during shutdown do not make new objects; what a pattern remembers
// belongs to the engine it saw, so the next engine starts from nothing.
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace dv {

/// Base of the scene-component managers; T is the deriving manager, TBase the
/// component it builds on.
template <class T, class TBase = Component>
class SingletonMono : public TBase {
public:
    /// The one instance of T, or null once the current engine has quit.
    static T* Instance() {
        Engine& engine = Engine::Current();
        if (_quitIn == engine.Serial()) {
            _instance.Reset();
            return nullptr;
        }
        std::lock_guard lock(Lock());
        T* found = _instance.Get();
        if (!found) found = engine.FindObjectOfType<T>();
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
    /// Deriving managers call this first from their own Awake: a new manager
    /// makes Instance give one again.
    void Awake() override {
        _quitIn = 0;
        TBase::Awake();
    }
    void OnApplicationQuit() override {
        if (const Engine* engine = Engine::CurrentOrNull()) _quitIn = engine->Serial();
        _instance.Reset();
        TBase::OnApplicationQuit();
    }

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static inline Handle<T> _instance;
    // Serial of the engine in which T saw the quit; 0 when none. Engines count from 1.
    static inline std::uint64_t _quitIn = 0;
};

/// Base of the managers that carry their own lazily made instance on an object
/// named T::INSTANCE_NAME. A manager with `static constexpr bool RECREATE = false`
/// is not made again once it has been destroyed in the same engine.
template <class T, class TBase = Component>
class OwnInstance : public TBase {
public:
    /// The instance, made on demand (null only for a destroyed manager that is not re-created).
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        if (WasDestroyed() && !Recreate()) return nullptr;
        SceneObject* object = SceneObject::Create(T::INSTANCE_NAME);
        object->DontDestroyOnLoad();
        T* made = object->template AddComponent<T>();
        _instance = made;
        return made;
    }
    /// Whether the manager has been destroyed once in the current engine.
    static bool WasDestroyed() {
        const Engine* engine = Engine::CurrentOrNull();
        return engine && _destroyedIn == engine->Serial();
    }

protected:
    /// Deriving managers call this from their own OnDestroy.
    void OnDestroy() override {
        if (const Engine* engine = Engine::CurrentOrNull(); engine && _instance.Get() == this)
            _destroyedIn = engine->Serial();
        TBase::OnDestroy();
    }

private:
    static constexpr bool Recreate() {
        if constexpr (requires { T::RECREATE; })
            return T::RECREATE;
        else
            return true;
    }
    static inline Handle<T> _instance;
    // Serial of the engine in which the instance was destroyed; 0 when none.
    static inline std::uint64_t _destroyedIn = 0;
};

}  // namespace dv
