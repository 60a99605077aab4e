#pragma once
// Calls run later without a timer of their own: after some seconds, after one
// frame, or when the animation on an animator layer has finished. Finished call
// objects go back to one of two pools and are handed out again, so callers keep
// a generational handle rather than the object: a handle to a call that has
// fired, been stopped or been disposed of names nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SingletonMono.h"

namespace deepvein {

class DelayedCall;

/// One pending timed call.
class DelayedCallObject {
public:
    virtual ~DelayedCallObject() = default;

    /// The elapsed time has passed the target time.
    virtual bool IsEnd() const { return _elapsedTime > _targetTime; }
    /// Starts the object over with a new target time and callback.
    virtual void Reset(float inTime, std::function<void()> inOnEnd);
    /// Fires when due (returns true: it has left the pending list), else advances.
    virtual bool AdvanceTime(float inDeltaTime);
    /// Ends without firing and goes back to its pool.
    virtual void Stop();

    /// What runs when the call fires.
    std::function<void()> OnEnd;

protected:
    friend class DelayedCall;
    float _elapsedTime = 0;
    float _targetTime = 0;
    DelayedCall* _owner = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;  // the slot's generation when this use began
};

/// Waits for the state playing on an animator layer to finish or be replaced.
class WaitForAnimationComplete final : public DelayedCallObject {
public:
    bool IsEnd() const override;
    bool AdvanceTime(float inDeltaTime) override;
    void Stop() override;
    using DelayedCallObject::Reset;
    /// Starts the wait over on another animator layer.
    void Reset(dv::Animator* inAnimator, int inLayer, std::function<void()> inOnEnd);

private:
    friend class DelayedCall;
    std::string _aniName;
    dv::Handle<dv::Animator> _animator;
    int _layer = 0;
    int _lastHash = 0;
    bool _isResetHash = false;
};

/// A weak reference to one handed-out call; stale once the call has fired, been
/// stopped or been disposed of, and stale handles are harmless.
class DelayedCallHandle {
public:
    DelayedCallHandle() = default;

    /// The call is still waiting to fire.
    bool IsPending() const { return Get() != nullptr; }
    /// The pending call object, or null; do not keep the pointer past the current call.
    DelayedCallObject* Get() const;
    /// Ends the call without running it; does nothing when the handle is stale.
    void Stop() const;

    bool operator==(const DelayedCallHandle&) const = default;

private:
    friend class DelayedCall;
    dv::Handle<DelayedCall> _owner;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

/// The own-instance manager that advances pending calls every frame.
class DelayedCall final : public dv::OwnInstance<DelayedCall> {
public:
    static constexpr const char* INSTANCE_NAME = "DelayedCall";

    /// Runs the callback once more than inTime seconds have been advanced.
    DelayedCallHandle Call(float inTime, std::function<void()> inCallback);
    /// Call with time 0: fires on the second frame after it was made.
    DelayedCallHandle CallOneFrame(std::function<void()> inCallback);
    /// Runs the callback when the animation now playing on the layer has finished or been replaced.
    DelayedCallHandle WaitComplete(dv::Animator* inAnim, int inLayer, std::function<void()> inCallback);
    /// As above; the name is kept but the playing state decides, as in the three-argument form.
    DelayedCallHandle WaitComplete(dv::Animator* inAnim, int inLayer, std::string_view inAniName,
                                   std::function<void()> inCallback);
    /// Removes a pending call without running it and returns it to its pool; a stale handle does nothing.
    void Stop(const DelayedCallHandle& inCall);
    /// Empties both pools and the pending list; nothing runs and every handle goes stale.
    void Dispose();

    /// Calls waiting to fire.
    std::size_t PendingCount() const { return _callObjList.size(); }
    /// Finished objects kept for reuse.
    std::size_t PooledCount() const { return _objectPool.size() + _waitAnimationPool.size(); }

protected:
    void Update() override;

private:
    friend class DelayedCallObject;
    friend class WaitForAnimationComplete;
    friend class DelayedCallHandle;

    // Owns one object across its uses; the generation counts up each time a use ends.
    struct Slot {
        std::unique_ptr<DelayedCallObject> Object;
        std::uint32_t Generation = 1;
        bool Pending = false;
    };

    // A pooled object of the kind, or a new one; appended to the pending list.
    DelayedCallObject& Take(bool inAnimation);
    DelayedCallHandle HandleOf(const DelayedCallObject& inObject);
    // Removes the object from the pending list and pools it; false when it was not pending.
    bool Release(DelayedCallObject* inObject, bool inAnimationPool);

    std::vector<Slot> _slots;
    std::vector<DelayedCallObject*> _callObjList;
    std::vector<std::uint32_t> _objectPool;         // slots of finished timed calls
    std::vector<std::uint32_t> _waitAnimationPool;  // slots of finished animation waits
    std::vector<std::uint32_t> _freeSlots;          // slots whose object Dispose dropped
    // Objects dropped by a callback during the walk live until the walk is over.
    std::vector<std::unique_ptr<DelayedCallObject>> _retired;
    bool _walking = false;
};

}  // namespace deepvein
