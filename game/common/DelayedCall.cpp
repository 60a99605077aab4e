/*
 * Keeps a list of pending calls and runs each one's callback when its end condition holds. Call
 * and WaitComplete take an object through Take, fill it with Reset and return a handle; Update
 * then drives AdvanceTime, which fires the callback and finishes through Stop and Release. Release
 * pools the slot's index and raises the slot's generation, which is what makes old handles stale.
 * Callbacks may start, stop or dispose of calls while the list is being walked, so object lifetime
 * rests on those generations and on _walking.
 */
#include "game/common/DelayedCall.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace deepvein {

void DelayedCallObject::Reset(float inTime, std::function<void()> inOnEnd) {
    _elapsedTime = 0;
    _targetTime = inTime;
    OnEnd = std::move(inOnEnd);
}

// The end test comes before the delta is added, so a call fires on the advance after the one that
// passed its target. With time 0 and a delta of 0.02, the first advance tests 0 > 0 and only adds;
// the second tests 0.02 > 0 and fires.
bool DelayedCallObject::AdvanceTime(float inDeltaTime) {
    if (IsEnd()) {
        // Copy first: the callback may stop this call and hand the object out again,
        // and then the object is no longer this call's to stop.
        const auto onEnd = OnEnd;
        const std::uint32_t generation = _generation;
        if (onEnd) onEnd();
        // If the callback stopped this call but the object was not reused, the numbers still
        // match; Release then finds the slot not pending, or without this object, and does
        // nothing.
        if (_generation == generation) Stop();
        return true;
    }
    _elapsedTime += inDeltaTime;
    return false;
}

void DelayedCallObject::Stop() {
    _elapsedTime = _targetTime;
    if (_owner) _owner->Release(this, false);
}

// A null or vanished animator counts as finished, so the callback still runs instead of waiting
// forever.
bool WaitForAnimationComplete::IsEnd() const {
    dv::Animator* animator = _animator.Get();
    if (!animator) return true;
    const auto info = animator->GetCurrentAnimatorStateInfo(_layer);
    return info.ShortNameHash != _lastHash || info.NormalizedTime >= 1.0f;
}

// The state to wait for is read on the first advance, not in Reset. This must happen before the
// base call, whose IsEnd compares against _lastHash: the 0 left by Reset would look like a
// replaced state.
bool WaitForAnimationComplete::AdvanceTime(float inDeltaTime) {
    if (!_isResetHash) {
        _isResetHash = true;
        if (dv::Animator* animator = _animator.Get())
            _lastHash = animator->GetCurrentAnimatorStateInfo(_layer).ShortNameHash;
    }
    return DelayedCallObject::AdvanceTime(inDeltaTime);
}

// The slot must go back to the animation pool, because WaitComplete casts whatever Take(true)
// returns to this class.
void WaitForAnimationComplete::Stop() {
    if (_owner) _owner->Release(this, true);
}

void WaitForAnimationComplete::Reset(dv::Animator* inAnimator, int inLayer, std::function<void()> inOnEnd) {
    DelayedCallObject::Reset(0, std::move(inOnEnd));
    _animator = inAnimator;
    _layer = inLayer;
    _lastHash = 0;
    _isResetHash = false;
}

// The index alone is not enough, since slots are reused: a handle of generation 1 finds nothing
// once its slot has moved on to 2.
DelayedCallObject* DelayedCallHandle::Get() const {
    DelayedCall* owner = _owner.Get();
    if (!owner || _slot >= owner->_slots.size()) return nullptr;
    const DelayedCall::Slot& slot = owner->_slots[_slot];
    return slot.Pending && slot.Generation == _generation ? slot.Object.get() : nullptr;
}

void DelayedCallHandle::Stop() const {
    if (DelayedCallObject* call = Get()) call->Stop();
}

// Prefers a pooled slot, which still holds an object of the right kind. Otherwise it fills a slot
// emptied by Dispose, which can serve either kind, or appends a new one. The caller must Reset the
// object, as its old times and state remain.
DelayedCallObject& DelayedCall::Take(bool inAnimation) {
    std::vector<std::uint32_t>& pool = inAnimation ? _waitAnimationPool : _objectPool;
    std::uint32_t index = 0;
    if (!pool.empty()) {
        index = pool.back();
        pool.pop_back();
    } else {
        if (!_freeSlots.empty()) {
            index = _freeSlots.back();
            _freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
        }
        if (inAnimation)
            _slots[index].Object = std::make_unique<WaitForAnimationComplete>();
        else
            _slots[index].Object = std::make_unique<DelayedCallObject>();
    }
    // Taken only now because emplace_back above may move the slots.
    Slot& slot = _slots[index];
    slot.Pending = true;
    DelayedCallObject& obj = *slot.Object;
    obj._owner = this;
    obj._slot = index;
    obj._generation = slot.Generation;
    _callObjList.push_back(&obj);
    return obj;
}

DelayedCallHandle DelayedCall::HandleOf(const DelayedCallObject& inObject) {
    DelayedCallHandle handle;
    handle._owner = this;
    handle._slot = inObject._slot;
    handle._generation = inObject._generation;
    return handle;
}

DelayedCallHandle DelayedCall::Call(float inTime, std::function<void()> inCallback) {
    DelayedCallObject& obj = Take(false);
    obj.Reset(inTime, std::move(inCallback));
    return HandleOf(obj);
}

DelayedCallHandle DelayedCall::CallOneFrame(std::function<void()> inCallback) {
    return Call(0, std::move(inCallback));
}

DelayedCallHandle DelayedCall::WaitComplete(dv::Animator* inAnim, int inLayer,
                                            std::function<void()> inCallback) {
    auto& obj = static_cast<WaitForAnimationComplete&>(Take(true));
    obj.Reset(inAnim, inLayer, std::move(inCallback));
    return HandleOf(obj);
}

DelayedCallHandle DelayedCall::WaitComplete(dv::Animator* inAnim, int inLayer, std::string_view inAniName,
                                            std::function<void()> inCallback) {
    auto& obj = static_cast<WaitForAnimationComplete&>(Take(true));
    obj.Reset(inAnim, inLayer, std::move(inCallback));
    obj._aniName = std::string(inAniName);
    // Replaced by the playing state's hash on the first advance.
    obj._lastHash = dv::Animator::StringToHash(inAniName);
    return HandleOf(obj);
}

void DelayedCall::Stop(const DelayedCallHandle& inCall) {
    inCall.Stop();
}

bool DelayedCall::Release(DelayedCallObject* inObject, bool inAnimationPool) {
    if (inObject->_slot >= _slots.size()) return false;
    Slot& slot = _slots[inObject->_slot];
    // An object Dispose dropped no longer owns its slot, which may already serve a new call.
    if (slot.Object.get() != inObject || !slot.Pending) return false;
    std::erase(_callObjList, inObject);
    slot.Pending = false;
    ++slot.Generation;
    // Frees what the callback captured; one that is running survives as the copy in AdvanceTime.
    inObject->OnEnd = nullptr;
    (inAnimationPool ? _waitAnimationPool : _objectPool).push_back(inObject->_slot);
    return true;
}

// Slots are emptied but never erased, so their generations keep counting: a handle made at
// generation 3 cannot match a later call in the same slot, which starts at 4 or more.
void DelayedCall::Dispose() {
    _callObjList.clear();
    _objectPool.clear();
    _waitAnimationPool.clear();
    _freeSlots.clear();
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        // The object whose callback is running must outlive its own AdvanceTime.
        if (_walking && slot.Object) _retired.push_back(std::move(slot.Object));
        slot.Object.reset();
        slot.Pending = false;
        ++slot.Generation;
        _freeSlots.push_back(i);
    }
}

void DelayedCall::Update() {
    const float delta = dv::Time::DeltaTime();
    // A destructor does the cleanup so that _walking is also reset when a callback throws.
    struct WalkGuard {
        DelayedCall& Calls;
        ~WalkGuard() {
            Calls._walking = false;
            Calls._retired.clear();
        }
    };
    _walking = true;
    const WalkGuard guard{*this};
    // By index: a fired object leaves the list and the next one takes its place;
    // calls added by a callback are visited in the same frame.
    std::size_t i = 0;
    while (i < _callObjList.size()) {
        if (!_callObjList[i]->AdvanceTime(delta)) ++i;
    }
}

}  // namespace deepvein
