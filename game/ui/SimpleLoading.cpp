/*
 * Drives the loading overlay and its spinner. ShowInternal and HideInternal keep a shared count of
 * holds, and the overlay goes dark when that count reaches 0. Update runs the optional time-out,
 * which ends all holds at once whatever the count. The spinner is a component of its own that
 * picks its frame from elapsed time.
 */
#include "game/ui/SimpleLoading.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ui/PopupArt.h"

namespace deepvein {

void SimpleLoading::ShowInternal(bool inShowLoadingProgress, float inAlpha, float inTimeout,
                                 std::function<void()> inTimeoutCallback, int inSortingOrder) {
    // Each new hold restarts the clock, so a time-out is measured from the latest show.
    _checkTimeOutElapsedTime = 0;
    if (auto* canvas = _canvas.Get()) canvas->SortingOrder = inSortingOrder;
    ++_refCount;
    if (auto* dimmed = _imgDimmed.Get()) dimmed->Tint = {0, 0, 0, inAlpha};
    _timeOutSec = inTimeout;
    _timeoutCallback = std::move(inTimeoutCallback);
    _state = inShowLoadingProgress ? State::Show : State::Block;
    if (auto* spinner = _imgLoadingProgress.Get()) spinner->Owner()->SetActive(_state == State::Show);
    Owner()->SetActive(true);
}

void SimpleLoading::HideInternal(bool inForceHide) {
    if (inForceHide) {
        _refCount = 0;
    } else {
        // Held at 0, so one hide too many cannot push the count below zero and swallow the next
        // show.
        _refCount = std::max(0, _refCount - 1);
        if (_refCount > 0) return;
    }
    _state = State::None;
    Owner()->SetActive(false);
}

bool SimpleLoading::IsShowing() const {
    return Owner()->ActiveInHierarchy() && _state != State::None;
}

void SimpleLoading::Update() {
    if (_timeOutSec <= 0) return;
    _checkTimeOutElapsedTime += dv::Time::DeltaTime();
    if (_checkTimeOutElapsedTime <= _timeOutSec) return;
    // Taken out first: the callback may show the overlay again with a new time-out.
    std::function<void()> callback = std::move(_timeoutCallback);
    _timeoutCallback = nullptr;
    _timeOutSec = 0;
    if (callback) callback();
    HideInternal(true);
}

void LoadingSpinner::Update() {
    auto* image = Owner()->GetComponent<dv::Image>();
    const auto& frames = PopupArt::SpinnerFrames();
    if (!image || frames.empty()) return;
    _time += dv::Time::UnscaledDeltaTime();
    // At 12 frames per second 1.5 s gives 18, and with 8 frames 18 % 8 picks frame 2.
    const auto index = static_cast<std::size_t>(std::floor(_time * FramesPerSecond)) % frames.size();
    image->Picture = frames[index];
}

}  // namespace deepvein
