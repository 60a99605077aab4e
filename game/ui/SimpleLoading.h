#pragma once
// The simple loading overlay: dims the screen, blocks touches and, when asked, shows a
// spinner. Several holders may keep it up at once; an optional time-out releases them all.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace deepvein {

/// The overlay made from "Loadings/SimpleLoading".
class SimpleLoading final : public dv::Component {
public:
    /// Block dims and blocks; Show adds the spinner.
    enum class State { None = 0, Block = 1, Show = 2 };

    // --- template fields ------------------------------------------------------
    dv::Handle<dv::Image> _imgDimmed;
    dv::Handle<dv::Image> _imgLoadingProgress;
    dv::Handle<dv::Canvas> _canvas;

    /// Adds a hold, above the popup at inSortingOrder - 10; the latest time-out (0 or less: none) wins.
    void ShowInternal(bool inShowLoadingProgress, float inAlpha, float inTimeout,
                      std::function<void()> inTimeoutCallback, int inSortingOrder);
    /// Releases one hold, or every hold with inForceHide; the overlay hides with the last.
    void HideInternal(bool inForceHide);

    bool IsShowing() const;
    int RefCount() const { return _refCount; }
    State CurrentState() const { return _state; }

protected:
    void Update() override;

private:
    int _refCount = 0;
    float _timeOutSec = 0;
    float _checkTimeOutElapsedTime = 0;
    std::function<void()> _timeoutCallback;
    State _state = State::None;
};

/// Turns the spinner: its image walks through painted frames on unscaled time.
class LoadingSpinner final : public dv::Component {
public:
    /// Frames per second of the turn.
    float FramesPerSecond = 12;

protected:
    void Update() override;

private:
    double _time = 0;
};

}  // namespace deepvein
