/*
 * Moves a component through awake, enable and disable, using flags so that repeated requests do
 * not run a hook twice. Enabling joins the engine's per-frame lists and queues Start; disabling
 * ends the component's routines before OnDisable runs.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace dv {

Component::Component() = default;

Component::~Component() {
    if (auto* engine = Engine::CurrentOrNull()) {
        if (_ownsRoutines) engine->Routines().StopOwned(Id());
        engine->UnregisterComponent(this);
    }
}

void Component::SetEnabled(bool inEnabled) {
    if (_enabled == inEnabled) return;
    _enabled = inEnabled;
    if (auto* engine = Engine::CurrentOrNull()) engine->TouchHierarchy();
    // On an inactive object only the flag changes; RunEnable reads it when it is next called.
    if (!_owner || !_owner->ActiveInHierarchy() || IsDestroying()) return;
    if (inEnabled) {
        RunAwake();
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::SetFixedUpdating(bool inOn) {
    if (!inOn) {
        _unusedHooks |= HOOK_FIXED_UPDATE;  // the next pass drops it
        return;
    }
    if (!(_unusedHooks & HOOK_FIXED_UPDATE)) return;
    _unusedHooks &= static_cast<std::uint8_t>(~HOOK_FIXED_UPDATE);
    // A component not enabled at the moment joins the lists later, in RunEnable.
    if (_enabledCalled)
        if (auto* engine = Engine::CurrentOrNull()) engine->JoinHookLists(this);
}

void Component::RunAwake() {
    if (_awoken) return;
    _awoken = true;
    Awake();
}

void Component::RunEnable() {
    if (_enabledCalled || !_enabled) return;
    // Set before the hook runs, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    _enabledCalled = true;
    Engine& engine = Engine::Current();
    engine.JoinHookLists(this);
    if (!_started && !_startQueued) engine.QueueStart(this);
    OnEnable();
}

void Component::RunDisable() {
    if (!_enabledCalled) return;
    _enabledCalled = false;
    // Routines belong to an enabled component; disabling ends them.
    if (_ownsRoutines) Engine::Current().Routines().StopOwned(Id());
    OnDisable();
}

void Component::StopRoutine(std::string_view inName) {
    Engine::Current().Routines().StopOwned(Id(), inName);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopOwned(Id());
}

}  // namespace dv
