#pragma once
// Behaviour attached to a scene object. The engine calls the hooks in a fixed
// order (see Engine.h); a component overrides the ones it needs.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace dv {

class SceneObject;
class Engine;

/// Base of every component.
class Component : public Object {
public:
    Component();
    ~Component() override;

    /// The object this component is attached to.
    SceneObject* Owner() const { return _owner; }

    bool Enabled() const { return _enabled; }
    /// Enabling or disabling runs OnEnable / OnDisable when the owner is active.
    void SetEnabled(bool inEnabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// True from the moment Destroy is asked until the object is gone.
    bool IsDestroying() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    /// Inactive components cannot start routines (logged, returns an empty handle).
    RoutineHandle StartRoutine(Routine inRoutine, std::string inName = {});
    /// Stops a routine: its tail never runs. Unknown or finished handles are ignored.
    void StopRoutine(RoutineHandle& inHandle);
    /// Stops every routine started under this name.
    void StopRoutine(std::string_view inName);
    void StopAllRoutines();

protected:
    // Lifecycle hooks, in the order the engine calls them.
    /// Right after the component is added (or when its object first becomes active).
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Before the first Update or FixedUpdate the component takes part in.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    /// After every other per-frame work of the frame.
    virtual void LateUpdate() {}
    /// At the end of the frame, before deferred destroys.
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    /// When the object is really destroyed, at the end of the frame.
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*inHasFocus*/) {}
    virtual void OnApplicationPause(bool /*inPaused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Engine;

    void RunAwake();
    void RunEnable();
    void RunDisable();

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable yet
    bool _destroying = false;     // destroyed alone, its object lives on
    std::size_t _engineIndex = 0;
};

}  // namespace dv
