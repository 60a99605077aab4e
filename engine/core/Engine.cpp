#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Log.h"

namespace dv {
namespace {
// A hook that throws is logged and the frame goes on: one broken component must not stop the game.
template <class F>
void Guarded(Component& inComponent, const char* inHook, F&& inFn) {
    try {
        inFn();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Engine] Error in ") + inHook + " of " + inComponent.Owner()->Name() + ": " +
                   e.what());
    }
}
}  // namespace

Engine::Engine(std::unique_ptr<IClockSource> inClock)
    : _clock(std::move(inClock)), _routines(MakeRoutineRunner()), _serial(++_serialCounter) {
    if (_current) throw std::logic_error("an engine is already running");
    _current = this;
    try {
        MakeSystems(*this, _owned);
    } catch (...) {
        _current = nullptr;
        throw;
    }
    for (std::size_t i = 0; i < SLOTS; ++i) _systems[i] = _owned[i].get();
}

Engine::~Engine() {
    _tearingDown = true;
    _routines->Clear();
    // Roots last-made first, so later objects can still see earlier managers in their hooks.
    while (!_roots.empty()) {
        SceneObject* root = _roots.back().get();
        root->MarkDestroying();
        DestroyNow(root);
    }
    _routines->Clear();
    // The systems go while the engine is still current: they may reach each other on the way out.
    for (std::size_t i = SLOTS; i-- > 0;) {
        _systems[i] = nullptr;
        _owned[i].reset();
    }
    // Last made, first dropped; nothing is left that could still register in them.
    while (!_stores.empty()) {
        _storeSlots[_stores.back().Slot] = nullptr;
        _stores.pop_back();
    }
    _current = nullptr;
}

void Engine::ThrowNoEngine() {
    throw std::logic_error("no engine is running");
}

void Engine::SetSystem(ESystem inSlot, IEngineSystem* inSystem) {
    const auto i = static_cast<std::size_t>(inSlot);
    _systems[i] = inSystem ? inSystem : _owned[i].get();
}

template <class F>
void Engine::ForEachSystem(F&& inFn) {
    // Slot by slot, read afresh: a system may empty or fill a slot while it runs.
    for (std::size_t i = 0; i < SLOTS; ++i)
        if (IEngineSystem* s = _systems[i]) inFn(*s);
}

template <class F>
void Engine::RunHookPass(std::size_t inHook, F&& inCall) {
    const auto bit = static_cast<std::uint8_t>(1u << inHook);
    auto& list = _hookLists[inHook];
    if (auto& joining = _hookJoining[inHook]; !joining.empty()) {
        const auto middle = static_cast<std::ptrdiff_t>(list.size());
        list.insert(list.end(), joining.begin(), joining.end());
        std::sort(list.begin() + middle, list.end());
        std::inplace_merge(list.begin(), list.begin() + middle, list.end());
        joining.clear();
    }
    // By index, compacting as it goes: hooks may add components (they wait for their Start),
    // enable some (those after the current one join this pass, see JoinHookLists) or destroy
    // some; indices stay valid until the deferred destroys.
    _passHook = inHook;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::uint32_t index = list[i];
        _passPosition = i;
        Component* c = index < _components.size() ? _components[index] : nullptr;
        if (!c) continue;
        if ((c->_unusedHooks & bit) || !c->_enabledCalled) {
            c->_listedHooks &= static_cast<std::uint8_t>(~bit);
            continue;
        }
        list[kept++] = index;
        if (!c->_started || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        inCall(*c);
        if (c->_unusedHooks & bit) {
            c->_listedHooks &= static_cast<std::uint8_t>(~bit);
            --kept;
        }
    }
    list.resize(kept);
    _passHook = HOOK_COUNT;
}

void Engine::JoinHookLists(Component* inComponent) {
    const auto index = static_cast<std::uint32_t>(inComponent->_engineIndex);
    for (std::size_t h = 0; h < HOOK_COUNT; ++h) {
        const auto bit = static_cast<std::uint8_t>(1u << h);
        if ((inComponent->_unusedHooks & bit) || (inComponent->_listedHooks & bit)) continue;
        inComponent->_listedHooks |= bit;
        auto& list = _hookLists[h];
        // One enabled during this very pass, after the component running now, still has its turn.
        if (h == _passHook && index > list[_passPosition]) {
            const auto rest = list.begin() + static_cast<std::ptrdiff_t>(_passPosition) + 1;
            list.insert(std::upper_bound(rest, list.end(), index), index);
        } else {
            _hookJoining[h].push_back(index);
        }
    }
}

void Engine::RebuildHookLists() {
    for (std::size_t h = 0; h < HOOK_COUNT; ++h) {
        const auto bit = static_cast<std::uint8_t>(1u << h);
        _hookLists[h].clear();
        _hookJoining[h].clear();
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i];
            c->_listedHooks &= static_cast<std::uint8_t>(~bit);
            if (!(c->_unusedHooks & bit) && c->_enabledCalled) {
                _hookLists[h].push_back(static_cast<std::uint32_t>(i));
                c->_listedHooks |= bit;
            }
        }
    }
}

void Engine::BeginFrameClock() {
    const double raw = _clock->BeginFrame();
    // Sums stay in double: an hour of float frames drifts by milliseconds.
    const double unscaled = std::clamp(raw, 0.0, static_cast<double>(Time::MAXIMUM_DELTA_TIME));
    const double scaled = unscaled * _time.TimeScale;
    _time.FrameCount += 1;
    _time.UnscaledDeltaTime = static_cast<float>(unscaled);
    _time.DeltaTime = static_cast<float>(scaled);
    _time.UnscaledTime += unscaled;
    _time.GameTime += scaled;
    _scaledDelta = scaled;
    _time.SmoothDeltaTime = _time.FrameCount == 1
                                ? _time.DeltaTime
                                : _time.SmoothDeltaTime + (_time.DeltaTime - _time.SmoothDeltaTime) * 0.2f;
}

void Engine::QueueStart(Component* inComponent) {
    inComponent->_startQueued = true;
    _pendingStarts.push_back(inComponent);
}

void Engine::RunPendingStarts() {
    std::erase(_pendingStarts, nullptr);  // destroyed while waiting
    if (_pendingStarts.empty()) return;
    // Creation order, whatever order they were enabled in.
    std::sort(_pendingStarts.begin(), _pendingStarts.end(),
              [](const Component* a, const Component* b) { return a->_engineIndex < b->_engineIndex; });
    // By index: a Start may enable more, which start in this pass too. One disabled again
    // before its turn waits for its next OnEnable.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i];
        if (!c) continue;
        c->_startQueued = false;
        if (c->_started || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        c->_started = true;
        Guarded(*c, "Start", [c] { c->Start(); });
    }
    _pendingStarts.clear();
}

void Engine::Frame() {
    if (_hasQuit) return;
    _inFrame = true;
    BeginFrameClock();
    auto due = std::move(_frameStart);
    _frameStart.clear();
    for (auto& action : due) action();

    ForEachSystem([](IEngineSystem& s) { s.OnInput(); });

    // Fixed steps: the delta is capped, so a long frame catches up at most a third of a second.
    _fixedAccumulator += _scaledDelta;
    const float fixedDelta = _time.FixedDeltaTime;
    const float frameDelta = _time.DeltaTime;
    int dueSteps = 0;
    while (fixedDelta > 0 && _fixedAccumulator + 1e-7 >= fixedDelta) {
        _fixedAccumulator -= fixedDelta;
        ++dueSteps;
    }
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
    // Several due at once (a low frame rate): as few steps as keep each within the longest, so the
    // physics costs per frame rather than per second of game time. The steps still add up to the
    // time due, and the accumulator keeps to the fixed grid.
    int steps = dueSteps;
    float step = fixedDelta;
    if (dueSteps > 1 && fixedDelta < Time::MAXIMUM_FIXED_STEP) {
        const double dueTime = static_cast<double>(dueSteps) * fixedDelta;
        steps =
            std::clamp(static_cast<int>(std::ceil(dueTime / Time::MAXIMUM_FIXED_STEP - 1e-6)), 1, dueSteps);
        step = static_cast<float>(dueTime / steps);
    }
    for (int i = 0; i < steps; ++i) {
        _time.InFixedStep = true;
        _time.DeltaTime = step;
        RunPendingStarts();
        RunHookPass(0, [](Component& c) { Guarded(c, "FixedUpdate", [&c] { c.FixedUpdate(); }); });
        ForEachSystem([step](IEngineSystem& s) { s.OnPhysicsStep(step); });
        _time.InFixedStep = false;
        _time.DeltaTime = frameDelta;
    }

    RunPendingStarts();
    RunHookPass(1, [](Component& c) { Guarded(c, "Update", [&c] { c.Update(); }); });
    _routines->RunFramePass(_time.FrameCount, _time.GameTime, _clock->RealtimeSinceStartup());
    ForEachSystem([](IEngineSystem& s) { s.OnAnimate(); });
    RunHookPass(2, [](Component& c) { Guarded(c, "LateUpdate", [&c] { c.LateUpdate(); }); });
    _routines->RunEndOfFramePass();
    RunHookPass(3, [](Component& c) { Guarded(c, "OnEndOfFrame", [&c] { c.OnEndOfFrame(); }); });
    RunDeferredDestroys();
    ForEachSystem([](IEngineSystem& s) { s.OnDraw(); });

    if (_quitRequested) DeliverQuit();
    _inFrame = false;
}

void Engine::RunFrames(int inCount) {
    for (int i = 0; i < inCount && !_hasQuit; ++i) Frame();
}

void Engine::RunFor(double inGameSeconds) {
    const double end = _time.GameTime + inGameSeconds - 1e-9;
    while (!_hasQuit && _time.GameTime < end) Frame();
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

SceneObject* Engine::FindObject(std::string_view inName) const {
    SceneObject* found = nullptr;
    for (auto& r : _roots) {
        r->Walk(true, [&](const SceneObject& o) {
            if (o.Name() == inName) found = const_cast<SceneObject*>(&o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

bool Engine::IsFindable(const Component& inC, bool inIncludeInactive) {
    if (inC.IsDestroying()) return false;
    return inIncludeInactive || inC.IsActiveAndEnabled();
}

void Engine::DeliverFocus(bool inHasFocus) {
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i]; c && !c->IsDestroying())
            Guarded(*c, "OnApplicationFocus", [c, inHasFocus] { c->OnApplicationFocus(inHasFocus); });
}

void Engine::DeliverPause(bool inPaused) {
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i]; c && !c->IsDestroying())
            Guarded(*c, "OnApplicationPause", [c, inPaused] { c->OnApplicationPause(inPaused); });
}

void Engine::DeliverLowMemory() {
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i]; c && !c->IsDestroying())
            Guarded(*c, "OnApplicationLowMemory", [c] { c->OnApplicationLowMemory(); });
}

void Engine::DeliverQuit() {
    _hasQuit = true;
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i]; c && !c->IsDestroying())
            Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

void Engine::DestroySceneObjects() {
    for (auto& r : _roots)
        if (!r->_survivesSceneLoad) SceneObject::Destroy(r.get());
}

std::vector<ObjectId> Engine::BeginSceneSwap() {
    ++_hierarchyVersion;
    std::vector<ObjectId> hidden;
    // Only what this call marks: objects already on their way out stay so.
    auto hide = [&hidden](auto& inSelf, SceneObject& inObject) -> void {
        if (inObject._destroying) return;
        inObject._destroying = true;
        hidden.push_back(inObject.Id());
        for (auto& child : inObject._children) inSelf(inSelf, *child);
    };
    for (auto& r : _roots)
        if (!r->_survivesSceneLoad) hide(hide, *r);
    return hidden;
}

void Engine::EndSceneSwap(const std::vector<ObjectId>& inHidden, bool inCommit) {
    ++_hierarchyVersion;
    for (ObjectId id : inHidden) {
        auto* obj = dynamic_cast<SceneObject*>(Object::Resolve(id));
        if (!obj) continue;
        if (!inCommit) obj->_destroying = false;
        // Children go with the root above them.
        else if (!obj->_parent || !obj->_parent->_destroying)
            QueueDestroy(obj);
    }
}

void Engine::AdoptRoot(std::unique_ptr<SceneObject> inObject) {
    ++_hierarchyVersion;
    _roots.push_back(std::move(inObject));
}

std::unique_ptr<SceneObject> Engine::ReleaseRoot(SceneObject* inObject) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [inObject](auto& r) { return r.get() == inObject; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    owned->_survivesSceneLoad = false;
    return owned;
}

void Engine::RegisterComponent(Component* inComponent) {
    ++_hierarchyVersion;
    inComponent->_engineIndex = _components.size();
    _components.push_back(inComponent);
}

void Engine::UnregisterComponent(Component* inComponent) {
    ++_hierarchyVersion;
    const std::size_t i = inComponent->_engineIndex;
    if (i < _components.size() && _components[i] == inComponent) {
        _components[i] = nullptr;
        ++_deadComponents;
    }
    if (inComponent->_startQueued)
        std::replace(_pendingStarts.begin(), _pendingStarts.end(), inComponent,
                     static_cast<Component*>(nullptr));
}

void Engine::QueueDestroy(Object* inTarget) {
    ++_hierarchyVersion;
    _pendingDestroy.push_back(inTarget->Id());
}

void Engine::RunDeferredDestroys() {
    // Destroy hooks may destroy more; keep going until the queue is empty.
    while (!_pendingDestroy.empty()) {
        auto pending = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (ObjectId id : pending) {
            Object* target = Object::Resolve(id);
            if (auto* obj = dynamic_cast<SceneObject*>(target))
                DestroyNow(obj);
            else if (auto* comp = dynamic_cast<Component*>(target))
                DestroyComponentNow(comp);
        }
    }
    if (_deadComponents > 64 && _deadComponents * 2 > _components.size()) {
        std::erase(_components, nullptr);
        for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_engineIndex = i;
        _deadComponents = 0;
        RebuildHookLists();
    }
}

void Engine::DestroyComponentNow(Component* inComponent) {
    Guarded(*inComponent, "OnDisable", [inComponent] { inComponent->RunDisable(); });
    if (inComponent->_ownsRoutines) _routines->StopOwned(inComponent->Id());
    if (inComponent->_awoken) Guarded(*inComponent, "OnDestroy", [inComponent] { inComponent->OnDestroy(); });
    SceneObject* owner = inComponent->Owner();
    auto& list = owner->_components;
    auto it =
        std::find_if(list.begin(), list.end(), [inComponent](auto& c) { return c.get() == inComponent; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(SceneObject* inObject) {
    ++_hierarchyVersion;
    // Children first, each completely, then this object's own components.
    while (!inObject->_children.empty()) {
        SceneObject* child = inObject->_children.back();
        child->_destroying = true;
        DestroyNow(child);
    }
    for (std::size_t i = 0; i < inObject->_components.size(); ++i) {
        Component* c = inObject->_components[i].get();
        Guarded(*c, "OnDisable", [c] { c->RunDisable(); });
    }
    for (std::size_t i = 0; i < inObject->_components.size(); ++i) {
        Component* c = inObject->_components[i].get();
        if (c->_ownsRoutines) _routines->StopOwned(c->Id());
        if (c->_awoken) Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    ForEachSystem([inObject](IEngineSystem& s) { s.OnObjectDestroyed(*inObject); });

    // Searched from the back: children and roots go last-first, so each is found at once.
    if (SceneObject* parent = inObject->_parent) {
        auto& siblings = parent->_children;
        auto it = std::find(siblings.rbegin(), siblings.rend(), inObject);
        if (it != siblings.rend()) {
            siblings.erase(std::next(it).base());
            delete inObject;
        }
    } else {
        auto it =
            std::find_if(_roots.rbegin(), _roots.rend(), [inObject](auto& r) { return r.get() == inObject; });
        if (it != _roots.rend()) _roots.erase(std::next(it).base());
    }
}

// --- Time ------------------------------------------------------------------

double Time::GameTime() {
    return Engine::Current().Clock().GameTime;
}
double Time::UnscaledTime() {
    return Engine::Current().Clock().UnscaledTime;
}
float Time::DeltaTime() {
    return Engine::Current().Clock().DeltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().Clock().UnscaledDeltaTime;
}
float Time::SmoothDeltaTime() {
    return Engine::Current().Clock().SmoothDeltaTime;
}
double Time::RealtimeSinceStartup() {
    return Engine::Current().ClockSource().RealtimeSinceStartup();
}
float Time::TimeScale() {
    return Engine::Current().Clock().TimeScale;
}
void Time::SetTimeScale(float inScale) {
    Engine::Current().MutableClock().TimeScale = std::max(0.f, inScale);
}
float Time::FixedDeltaTime() {
    return Engine::Current().Clock().FixedDeltaTime;
}
std::int64_t Time::FrameCount() {
    return Engine::Current().Clock().FrameCount;
}

std::chrono::system_clock::time_point Time::UtcNow() {
    // Outside a run (a record made before the engine, a tool) there is only the machine's clock.
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->ClockSource().UtcNow() : SystemUtcNow();
}

std::chrono::local_time<std::chrono::system_clock::duration> Time::LocalNow() {
    const auto utc = UtcNow();
    return std::chrono::local_time<std::chrono::system_clock::duration>(utc.time_since_epoch() +
                                                                        LocalUtcOffset(utc));
}

}  // namespace dv
