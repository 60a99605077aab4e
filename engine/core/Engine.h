#pragma once
// The engine: owns the scene objects, the clock and the routines, and runs
// one frame at a time. The order inside a frame is fixed, and tests pin it:
//
//   1. clock: the frame's deltas; scene loads that were due complete
//   2. input (systems' OnInput: script actions, pointer, keys)
//   3. fixed physics steps due, 0.02 s each, or fewer and up to a 30th of a second
//      when several are due (each: pending Starts, components' FixedUpdate, then
//      systems' OnPhysicsStep)
//   4. pending Starts, then Update
//   5. routines waiting for the next frame, for seconds or for a predicate
//   6. tweens and animators (systems' OnAnimate)
//   7. LateUpdate
//   8. routines waiting for the end of the frame, then components' OnEndOfFrame
//   9. deferred destroys (children first, then destroy hooks)
//  10. draw (systems' OnDraw)
//  11. quit, if asked: OnApplicationQuit reaches every live component
//
// Within a stage the systems run in the order of ESystem below; the table that
// makes them is engine/host/EngineSystems.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace dv {

/// A module stepped by the frame loop (input, physics, tweens, drawing...).
class IEngineSystem {
public:
    virtual ~IEngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnPhysicsStep(float /*inFixedDelta*/) {}
    virtual void OnAnimate() {}
    virtual void OnDraw() {}
    /// A scene object is about to be deleted (after its destroy hooks ran).
    virtual void OnObjectDestroyed(SceneObject& /*inObject*/) {}
};

/// The engine's systems, in the order they run within each stage of a frame.
/// The engine makes every one of them when it is made, except the two the host fills.
enum class ESystem : std::uint8_t {
    Script,       ///< host: the timed actions of a scripted run
    Platform,     ///< host: the platform's events (window, focus, quit)
    Input,        ///< pointer, touches, keys
    WebRequests,  ///< polls the platform's web-request service
    Physics,      ///< the 2D world, stepped on the fixed step
    Tweens,       ///< playing tweens
    Animators,    ///< animators and particle effects
    Sound,        ///< the sound-event engine, on real time
    Draw,         ///< the world through each camera, then the interface
    COUNT
};

/// One running game. Exactly one engine is current at a time.
class Engine {
public:
    explicit Engine(std::unique_ptr<IClockSource> inClock = std::make_unique<SimulatedClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; throws when there is none. Inline, as CurrentOrNull: every service
    /// reached through the engine asks it.
    static Engine& Current() {
        if (!_current) ThrowNoEngine();
        return *_current;
    }
    /// The running engine, or null.
    static Engine* CurrentOrNull() { return _current; }

    /// Runs one whole frame.
    void Frame();
    /// Runs this many frames, fewer when the game quits first.
    void RunFrames(int inCount);
    /// Runs frames until this much game time has passed (or the game quit).
    void RunFor(double inGameSeconds);

    /// Asks the game to quit at the end of this frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    /// OnApplicationQuit has been delivered; no further frames should run.
    bool HasQuit() const { return _hasQuit; }

    const TimeState& Clock() const { return _time; }
    TimeState& MutableClock() { return _time; }
    IClockSource& ClockSource() { return *_clock; }
    /// The routines of this run (the routine module's scheduler).
    IRoutineRunner& Routines() { return *_routines; }
    /// The one random generator of this run (see Random); the host seeds it.
    std::mt19937& RandomGenerator() { return _random; }

    /// The system in a slot, or null for an empty host slot.
    IEngineSystem* System(ESystem inSlot) const { return _systems[static_cast<std::size_t>(inSlot)]; }
    /// The engine's own system of a slot, as its type (see the table in engine/host/EngineSystems.cpp).
    template <class T>
    T& SystemAs(ESystem inSlot) const {
        return static_cast<T&>(*_owned[static_cast<std::size_t>(inSlot)]);
    }
    /// Puts a system the caller owns into a slot (null empties it, or brings back the engine's own);
    /// the caller keeps it alive while it is there.
    void SetSystem(ESystem inSlot, IEngineSystem* inSystem);

    /// Components alive in the engine, and how many of them each per-frame pass visits
    /// (FixedUpdate, Update, LateUpdate, OnEndOfFrame); figures for benchmarks.
    std::size_t ComponentCount() const { return _components.size() - _deadComponents; }
    std::size_t HookPassLength(std::size_t inHook) const { return _hookLists[inHook].size(); }

    /// Root objects in creation order (destroying ones included).
    std::vector<SceneObject*> Roots() const;
    template <class T>
    T* FindObjectOfType(bool inIncludeInactive = false) const {
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c); t && IsFindable(*c, inIncludeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool inIncludeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : _components)
            if (auto* t = dynamic_cast<T*>(c); t && IsFindable(*c, inIncludeInactive)) out.push_back(t);
        return out;
    }
    /// Finds a root-level or nested object by name (first in creation order).
    SceneObject* FindObject(std::string_view inName) const;

    /// Delivers application events to every live component.
    void DeliverFocus(bool inHasFocus);
    void DeliverPause(bool inPaused);
    void DeliverLowMemory();

    /// Runs a callback at the start of the next frame, after the clock.
    void AtNextFrameStart(std::function<void()> inAction) { _frameStart.push_back(std::move(inAction)); }

    /// Name of the scene loaded last ("" before any).
    const std::string& SceneName() const { return _sceneName; }
    void SetSceneName(std::string inName) { _sceneName = std::move(inName); }
    /// Marks every root that does not survive scene loads for destruction.
    void DestroySceneObjects();
    /// Hides the roots that do not survive scene loads from finds and frames while a new
    /// scene is built; returns what was hidden, for EndSceneSwap.
    std::vector<ObjectId> BeginSceneSwap();
    /// Destroys the hidden objects at the end of the frame (inCommit) or shows them again.
    void EndSceneSwap(const std::vector<ObjectId>& inHidden, bool inCommit);
    /// Raised after a scene has been built, with its name.
    Event<const std::string&> SceneLoaded;
    /// Counts changes to the tree: objects and components made or destroyed, switched on or off,
    /// moved between parents. Caches of the tree compare it to know they still hold.
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    void TouchHierarchy() { ++_hierarchyVersion; }
    /// True while Frame runs (false between frames, when tests and tools change things by hand).
    bool InFrame() const { return _inFrame; }
    /// Tells engines apart even when a new one takes the address of an old one; counts up from 1.
    std::uint64_t Serial() const { return _serial; }

    /// What a module keeps for this run outside any system (registries, caches), one per type:
    /// made on first use, dropped with the engine after its objects, so the next engine starts bare.
    template <class T>
    T& Store() {
        // By the type's slot: screens, sprites and the interface ask for theirs many times a frame.
        const std::size_t slot = StoreSlot<T>();
        if (slot < _storeSlots.size() && _storeSlots[slot]) return *static_cast<T*>(_storeSlots[slot]);
        auto value = std::make_unique<T>();
        T& out = *value;
        _stores.push_back(
            {slot, StoreValue(value.release(), [](void* inValue) { delete static_cast<T*>(inValue); })});
        if (slot >= _storeSlots.size()) _storeSlots.resize(slot + 1, nullptr);
        _storeSlots[slot] = &out;
        return out;
    }

private:
    friend class SceneObject;
    friend class Component;

    static constexpr std::size_t SLOTS = static_cast<std::size_t>(ESystem::COUNT);
    using OwnedSystems = std::array<std::unique_ptr<IEngineSystem>, SLOTS>;
    // The table of the engine's own systems, and its routine scheduler, in engine/host/EngineSystems.cpp.
    static void MakeSystems(Engine& inEngine, OwnedSystems& outSystems);
    static std::unique_ptr<IRoutineRunner> MakeRoutineRunner();

    using StoreValue = std::unique_ptr<void, void (*)(void*)>;
    struct StoreEntry {
        std::size_t Slot;
        StoreValue Value;
    };
    // One slot per stored type, the same in every engine of the process, handed out on first use.
    template <class T>
    static std::size_t StoreSlot() {
        static const std::size_t slot = _storeSlotCounter++;
        return slot;
    }

    [[noreturn]] static void ThrowNoEngine();
    static bool IsFindable(const Component& inC, bool inIncludeInactive);
    void AdoptRoot(std::unique_ptr<SceneObject> inObject);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* inObject);
    void RegisterComponent(Component* inComponent);
    void UnregisterComponent(Component* inComponent);
    void QueueDestroy(Object* inTarget);
    void RunDeferredDestroys();
    void DestroyNow(SceneObject* inObject);
    void DestroyComponentNow(Component* inComponent);
    void BeginFrameClock();
    void RunPendingStarts();
    void QueueStart(Component* inComponent);
    template <class F>
    void RunHookPass(std::size_t inHook, F&& inCall);
    void RebuildHookLists();
    template <class F>
    void ForEachSystem(F&& inFn);
    void DeliverQuit();

    std::unique_ptr<IClockSource> _clock;
    TimeState _time;
    double _fixedAccumulator = 0;
    double _scaledDelta = 0;
    std::unique_ptr<IRoutineRunner> _routines;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _components;  // creation order; null where destroyed
    std::size_t _deadComponents = 0;
    // Per hook (fixed update, update, late update, end of frame): the engine indices of the
    // enabled components that may have it, in creation order. A component whose base hook runs
    // leaves for good; a disabled one leaves at the next pass and comes back when enabled, so
    // pooled and hidden objects cost the passes nothing.
    static constexpr std::size_t HOOK_COUNT = 4;
    std::vector<std::uint32_t> _hookLists[HOOK_COUNT];
    // Enabled since the hook's last pass and not yet in its list.
    std::vector<std::uint32_t> _hookJoining[HOOK_COUNT];
    // The pass under way (HOOK_COUNT: none) and the list position it has reached.
    std::size_t _passHook = HOOK_COUNT;
    std::size_t _passPosition = 0;
    // Puts an enabled component into the lists of the hooks it may have.
    void JoinHookLists(Component* inComponent);
    // Enabled components waiting for their Start.
    std::vector<Component*> _pendingStarts;
    std::vector<ObjectId> _pendingDestroy;
    std::uint64_t _serial;
    std::mt19937 _random{1};
    OwnedSystems _owned;
    std::array<IEngineSystem*, SLOTS> _systems{};
    std::vector<std::function<void()>> _frameStart;
    std::string _sceneName;
    bool _quitRequested = false;
    bool _hasQuit = false;
    bool _tearingDown = false;
    bool _inFrame = false;
    std::uint64_t _hierarchyVersion = 0;
    std::vector<StoreEntry> _stores;  // in the order they were made
    std::vector<void*> _storeSlots;   // by StoreSlot, null where that type has none yet
    static inline std::size_t _storeSlotCounter = 0;
    // Process-wide on purpose: serials must differ across engines made one after another.
    static inline std::uint64_t _serialCounter = 0;
    static inline Engine* _current = nullptr;
};

}  // namespace dv
