/*
 * Runs a curtain over the screen through one animator. Showing snaps it to the idle state and
 * clears the message and progress; hiding plays the out state, waits on a signal raised when that
 * animation completes, and only then deactivates the object.
 */
#include "game/ui/SceneLoading.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "game/common/DelayedCall.h"

namespace deepvein {

void SceneLoading::ShowInternal() {
    Owner()->SetActive(true);
    if (auto* animator = _animator.Get()) {
        animator->Rebind();
        animator->Play(IDLE, 0, 0);
        animator->Advance(0);
    }
    SetMessage("");
    SetProgress(-1);
}

dv::Routine SceneLoading::Co_Hide() {
    if (auto* animator = _animator.Get(); animator && animator->IsActiveAndEnabled()) {
        animator->Rebind();
        animator->Play(OUT, 0, 0);
        animator->Advance(0);
        // Cleared before the completion call is registered, so a signal left from an earlier hide
        // cannot end this wait at once.
        _flag.Reset();
        DelayedCall::Instance()->WaitComplete(animator, 0, [self = dv::Handle<SceneLoading>(this)] {
            if (SceneLoading* loading = self.Get()) loading->_flag.Signal();
        });
        co_await _flag.Wait(0);
    }
    // Without an active animator the wait is skipped and the curtain goes at once.
    Owner()->SetActive(false);
}

bool SceneLoading::IsShowing() const {
    return Owner()->ActiveInHierarchy();
}

void SceneLoading::SetMessage(const std::string& inMsg) {
    if (auto* label = _txtStep.Get()) label->Content = inMsg;
}

const std::string& SceneLoading::Message() const {
    static const std::string none;
    const dv::Text* label = _txtStep.Get();
    return label ? label->Content : none;
}

void SceneLoading::SetProgress(float inProgress) {
    // Every negative input becomes exactly -1, the one value that means hidden.
    _progress = inProgress < 0 ? -1 : std::clamp(inProgress, 0.f, 1.f);
    const bool visible = _progress >= 0;
    if (auto* fill = _progressFill.Get()) {
        if (auto* bar = fill->Owner()->Parent()) bar->SetActive(visible);
        fill->AnchorMax = {visible ? _progress : 0, 1};
    }
    if (auto* label = _txtProgress.Get()) {
        label->Owner()->SetActive(visible);
        char text[8];
        // Adding 0.5 before the cast rounds shares: 0.256 gives 26.1, shown as "26%".
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(_progress * 100 + 0.5f));
        label->Content = visible ? text : "";
    }
}

}  // namespace deepvein
