#pragma once
// Behaviour attached to a scene object. The engine calls the hooks in a fixed
// order (see Engine.h); a component overrides the ones it needs.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace dv {

class SceneObject;
class Engine;
// Routines are a module above core: their calls below are defined there.
class Routine;
class RoutineHandle;

/// Base of every component.
class Component : public Object {
public:
    Component();
    ~Component() override;

    /// The object this component is attached to.
    SceneObject* Owner() const { return _owner; }

    /// Kinds the engine's own modules mark their components with, so the walks that run every
    /// frame (interface layout) find them without a dynamic_cast.
    enum Role : std::uint8_t {
        ROLE_RECT_TRANSFORM = 1,
        ROLE_GRAPHIC = 2,
        ROLE_CANVAS_GROUP = 4,
        ROLE_RECT_MASK = 8,
        ROLE_CANVAS = 16,
    };
    /// True when the component was marked with the role (by its class, at construction).
    bool HasRole(Role inRole) const { return (_roles & inRole) != 0; }

    bool Enabled() const { return _enabled; }
    /// Enabling or disabling runs OnEnable / OnDisable when the owner is active.
    void SetEnabled(bool inEnabled);
    /// Enabled and its object active in the hierarchy. Inline (defined in SceneObject.h, which
    /// a caller includes): the per-frame passes ask it of every component they visit.
    inline bool IsActiveAndEnabled() const;
    /// True from the moment Destroy is asked until the object is gone (inline, as above).
    inline bool IsDestroying() const;
    /// Leaves (off) or rejoins (on) the fixed-step pass while staying enabled: a component with
    /// nothing to do for a while then costs the steps nothing. On by default.
    void SetFixedUpdating(bool inOn);

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    /// Inactive components cannot start routines (logged, returns an empty handle).
    RoutineHandle StartRoutine(Routine inRoutine, std::string inName = {});
    /// Stops a routine: its tail never runs. Unknown or finished handles are ignored.
    void StopRoutine(RoutineHandle& inHandle);
    /// Stops every routine started under this name.
    void StopRoutine(std::string_view inName);
    void StopAllRoutines();

protected:
    /// For the marking classes' constructors.
    void AddRole(Role inRole) { _roles = static_cast<std::uint8_t>(_roles | inRole); }

    // Lifecycle hooks, in the order the engine calls them. The base versions of the per-frame
    // hooks tell the engine the component has no such hook, so its passes skip it from then on:
    // an override never calls them.
    /// Right after the component is added (or when its object first becomes active).
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Before the first Update or FixedUpdate the component takes part in.
    virtual void Start() {}
    virtual void FixedUpdate() { _unusedHooks |= HOOK_FIXED_UPDATE; }
    virtual void Update() { _unusedHooks |= HOOK_UPDATE; }
    /// After every other per-frame work of the frame.
    virtual void LateUpdate() { _unusedHooks |= HOOK_LATE_UPDATE; }
    /// At the end of the frame, before deferred destroys.
    virtual void OnEndOfFrame() { _unusedHooks |= HOOK_END_OF_FRAME; }
    virtual void OnDisable() {}
    /// When the object is really destroyed, at the end of the frame.
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*inHasFocus*/) {}
    virtual void OnApplicationPause(bool /*inPaused*/) {}
    virtual void OnApplicationQuit() {}
    /// The system is short of memory; a phone may kill the game next, so keep what must survive.
    virtual void OnApplicationLowMemory() {}

private:
    friend class SceneObject;
    friend class Engine;

    void RunAwake();
    void RunEnable();
    void RunDisable();

    // One bit per per-frame hook, in the order of the engine's hook lists.
    static constexpr std::uint8_t HOOK_FIXED_UPDATE = 1, HOOK_UPDATE = 2, HOOK_LATE_UPDATE = 4,
                                  HOOK_END_OF_FRAME = 8;

    SceneObject* _owner = nullptr;
    std::uint8_t _unusedHooks = 0;
    std::uint8_t _roles = 0;
    std::uint8_t _listedHooks = 0;  // the hook lists it is in (same bits)
    bool _startQueued = false;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable yet
    bool _destroying = false;     // destroyed alone, its object lives on
    bool _ownsRoutines = false;   // started a routine once: only then is there any to stop
    std::size_t _engineIndex = 0;
};

}  // namespace dv
