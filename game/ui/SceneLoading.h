#pragma once
// The scene loading curtain: covers a scene change with an animated screen, a
// one-line step message and a progress bar from 0 to 1.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/common/WaitForSignal.h"

namespace deepvein {

/// The curtain made from "Loadings/SceneLoading".
class SceneLoading final : public dv::Component {
public:
    /// Sorting order of the curtain's canvas: above the first popups, under an alert.
    static constexpr int CANVAS_SORTING_ORDER = 200;
    static constexpr const char* IDLE = "SceneLoading_IDLE";
    static constexpr const char* IN = "SceneLoading_IN";
    static constexpr const char* OUT = "SceneLoading_OUT";

    // --- template fields ------------------------------------------------------
    dv::Handle<dv::Animator> _animator;
    dv::Handle<dv::Canvas> _canvas;
    dv::Handle<dv::Text> _txtStep;
    /// The bar's fill; its width follows the progress.
    dv::Handle<dv::RectTransform> _progressFill;
    dv::Handle<dv::Text> _txtProgress;

    /// Active, fully closed in this very frame, with no message and no progress shown.
    void ShowInternal();
    /// Plays the opening of the curtain and waits for it to end, then deactivates.
    dv::Routine Co_Hide();
    /// The curtain is up (opening included).
    bool IsShowing() const;
    void SetMessage(const std::string& inMsg);
    /// Shows the bar at a share of 0..1 (clamped); a negative value hides the bar.
    void SetProgress(float inProgress);
    const std::string& Message() const;
    float Progress() const { return _progress; }

private:
    WaitForSignal _flag;
    float _progress = -1;
};

}  // namespace deepvein
