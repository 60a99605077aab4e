#pragma once
// Calls run later without a timer of their own: after some seconds, after one
// frame, or when the animation on an animator layer has finished. Finished call
// objects go back to one of two pools and are handed out again.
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
    virtual void Reset(float inTime, std::function<void()> inOnEnd);
    /// Fires when due (returns true: it has left the pending list), else advances.
    virtual bool AdvanceTime(float inDeltaTime);
    /// Ends without firing and goes back to its pool.
    virtual void Stop();

    std::function<void()> OnEnd;

protected:
    friend class DelayedCall;
    float _elapsedTime = 0;
    float _targetTime = 0;
    DelayedCall* _owner = nullptr;
};

/// Waits for the state playing on an animator layer to finish or be replaced.
class WaitForAnimationComplete final : public DelayedCallObject {
public:
    bool IsEnd() const override;
    bool AdvanceTime(float inDeltaTime) override;
    void Stop() override;
    using DelayedCallObject::Reset;
    void Reset(dv::Animator* inAnimator, int inLayer, std::function<void()> inOnEnd);

private:
    friend class DelayedCall;
    std::string _aniName;
    dv::Handle<dv::Animator> _animator;
    int _layer = 0;
    int _lastHash = 0;
    bool _isResetHash = false;
};

/// The own-instance manager that advances pending calls every frame.
class DelayedCall final : public dv::OwnInstance<DelayedCall> {
public:
    static constexpr const char* INSTANCE_NAME = "DelayedCall";

    /// Runs the callback once more than inTime seconds have been advanced.
    DelayedCallObject* Call(float inTime, std::function<void()> inCallback);
    /// Call with time 0: fires on the second frame after it was made.
    DelayedCallObject* CallOneFrame(std::function<void()> inCallback);
    /// Runs the callback when the animation now playing on the layer has finished or been replaced.
    WaitForAnimationComplete* WaitComplete(dv::Animator* inAnim, int inLayer,
                                           std::function<void()> inCallback);
    /// As above; the name is kept but the playing state decides, as in the three-argument form.
    WaitForAnimationComplete* WaitComplete(dv::Animator* inAnim, int inLayer, std::string_view inAniName,
                                           std::function<void()> inCallback);
    /// Removes a pending object without running it and returns it to its pool.
    void Stop(DelayedCallObject* inObject);
    /// Empties both pools and the pending list; nothing runs.
    void Dispose();

    std::size_t PendingCount() const { return _callObjList.size(); }
    std::size_t PooledCount() const { return _objectPool.size() + _waitAnimationPool.size(); }

protected:
    void Update() override;

private:
    friend class DelayedCallObject;
    friend class WaitForAnimationComplete;
    // Removes the object from the pending list and pools it; false when it was not pending.
    bool Release(DelayedCallObject* inObject, bool inAnimationPool);

    std::vector<DelayedCallObject*> _callObjList;
    std::vector<std::unique_ptr<DelayedCallObject>> _objectPool;
    std::vector<std::unique_ptr<WaitForAnimationComplete>> _waitAnimationPool;
    std::vector<std::unique_ptr<DelayedCallObject>> _live;  // owns what is pending
};

}  // namespace deepvein
