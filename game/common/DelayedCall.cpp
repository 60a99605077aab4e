#include "game/common/DelayedCall.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace deepvein {

void DelayedCallObject::Reset(float inTime, std::function<void()> inOnEnd) {
    _elapsedTime = 0;
    _targetTime = inTime;
    OnEnd = std::move(inOnEnd);
}

bool DelayedCallObject::AdvanceTime(float inDeltaTime) {
    if (IsEnd()) {
        // Copy first: Stop pools the object and the callback may hand it out again.
        auto onEnd = OnEnd;
        if (onEnd) onEnd();
        Stop();
        return true;
    }
    _elapsedTime += inDeltaTime;
    return false;
}

void DelayedCallObject::Stop() {
    _elapsedTime = _targetTime;
    if (_owner) _owner->Release(this, false);
}

bool WaitForAnimationComplete::IsEnd() const {
    dv::Animator* animator = _animator.Get();
    if (!animator) return true;
    const auto info = animator->GetCurrentAnimatorStateInfo(_layer);
    return info.ShortNameHash != _lastHash || info.NormalizedTime >= 1.0f;
}

bool WaitForAnimationComplete::AdvanceTime(float inDeltaTime) {
    if (!_isResetHash) {
        _isResetHash = true;
        if (dv::Animator* animator = _animator.Get())
            _lastHash = animator->GetCurrentAnimatorStateInfo(_layer).ShortNameHash;
    }
    return DelayedCallObject::AdvanceTime(inDeltaTime);
}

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

DelayedCallObject* DelayedCall::Call(float inTime, std::function<void()> inCallback) {
    std::unique_ptr<DelayedCallObject> obj;
    if (!_objectPool.empty()) {
        obj = std::move(_objectPool.back());
        _objectPool.pop_back();
    } else {
        obj = std::make_unique<DelayedCallObject>();
    }
    obj->_owner = this;
    obj->Reset(inTime, std::move(inCallback));
    DelayedCallObject* raw = obj.get();
    _live.push_back(std::move(obj));
    _callObjList.push_back(raw);
    return raw;
}

DelayedCallObject* DelayedCall::CallOneFrame(std::function<void()> inCallback) { return Call(0, std::move(inCallback)); }

WaitForAnimationComplete* DelayedCall::WaitComplete(dv::Animator* inAnim, int inLayer,
                                                    std::function<void()> inCallback) {
    std::unique_ptr<WaitForAnimationComplete> obj;
    if (!_waitAnimationPool.empty()) {
        obj = std::move(_waitAnimationPool.back());
        _waitAnimationPool.pop_back();
    } else {
        obj = std::make_unique<WaitForAnimationComplete>();
    }
    obj->_owner = this;
    obj->Reset(inAnim, inLayer, std::move(inCallback));
    WaitForAnimationComplete* raw = obj.get();
    _live.push_back(std::move(obj));
    _callObjList.push_back(raw);
    return raw;
}

WaitForAnimationComplete* DelayedCall::WaitComplete(dv::Animator* inAnim, int inLayer, std::string_view inAniName,
                                                    std::function<void()> inCallback) {
    auto* obj = WaitComplete(inAnim, inLayer, std::move(inCallback));
    obj->_aniName = std::string(inAniName);
    // Replaced by the playing state's hash on the first advance.
    obj->_lastHash = dv::Animator::StringToHash(inAniName);
    return obj;
}

void DelayedCall::Stop(DelayedCallObject* inObject) {
    if (inObject) inObject->Stop();
}

bool DelayedCall::Release(DelayedCallObject* inObject, bool inAnimationPool) {
    auto pending = std::find(_callObjList.begin(), _callObjList.end(), inObject);
    if (pending == _callObjList.end()) return false;
    _callObjList.erase(pending);
    auto owned = std::find_if(_live.begin(), _live.end(), [inObject](auto& p) { return p.get() == inObject; });
    if (owned == _live.end()) return false;
    std::unique_ptr<DelayedCallObject> obj = std::move(*owned);
    _live.erase(owned);
    obj->OnEnd = nullptr;
    if (inAnimationPool)
        _waitAnimationPool.emplace_back(static_cast<WaitForAnimationComplete*>(obj.release()));
    else
        _objectPool.push_back(std::move(obj));
    return true;
}

void DelayedCall::Dispose() {
    _callObjList.clear();
    _live.clear();
    _objectPool.clear();
    _waitAnimationPool.clear();
}

void DelayedCall::Update() {
    const float delta = dv::Time::DeltaTime();
    // By index: a fired object leaves the list and the next one takes its place;
    // calls added by a callback are visited in the same frame.
    std::size_t i = 0;
    while (i < _callObjList.size()) {
        if (!_callObjList[i]->AdvanceTime(delta)) ++i;
    }
}

}  // namespace deepvein
