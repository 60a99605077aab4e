#pragma once
// Plays one toast: fills the texts and runs the "Toast_Play" animation, whose
// last event calls OnEnd. One toast is on screen at a time across all views.
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ToastData.h"

namespace deepvein {

/// The toast on screen.
class ToastView : public dv::Component, public dv::IAnimationEventReceiver {
public:
    /// A toast is on screen; shared by every view of the running engine (none in a new one).
    static bool IsPlaying();

    /// The toast's animator (template).
    dv::Handle<dv::Animator> _animator;
    /// The title area, hidden when the title is empty (template).
    dv::Handle<dv::RectTransform> _rtTitle;
    dv::Handle<dv::Text> _txtTitle;
    dv::Handle<dv::Text> _txtDesc;

    /// Shows the toast and starts its animation.
    void Show(const ToastData& inData);
    /// The end of the animation: the view is free again.
    void OnEnd();
    /// The toast being shown, if any.
    const std::optional<ToastData>& CurrentData() const { return _currentData; }

    bool OnAnimationEvent(std::string_view inFunctionName) override;

protected:
    void OnDestroy() override;

private:
    std::optional<ToastData> _currentData;
};

}  // namespace deepvein
