#pragma once
// A pointing hand that shows the player where to tap, and can lift its target
// elements above the rest of the interface while it shows.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace deepvein {

/// The tutorial's pointing hand.
class TutorialHand : public dv::Component {
public:
    /// The state that hides the hand while it idles.
    static constexpr const char* HIDE_IDLE = "HIDE_IDLE";

    /// The hand's animator (template).
    dv::Handle<dv::Animator> _animator;
    /// Whether targets are shown and hidden with the hand (template).
    bool _toActive = true;

    /// Point at the centre, left, right, up or down.
    void CenterPlay();
    void LeftPlay();
    void RightPlay();
    void UpPlay();
    void DownPlay();
    /// Plays HIDE_IDLE.
    void HideIdle();
    /// Adds an element to lift while the hand shows.
    void SetTargetList(dv::RectTransform* inRect);
    void ClearTargetList();
    int GetTargetListCount() const { return static_cast<int>(_targetList.size()); }
    /// Shows or hides the hand; shown, its targets draw above everything else.
    void SetVisible(bool inVisible);
    /// The last target lifted.
    dv::RectTransform* GetRectTransform() const { return _targetRectTransform.Get(); }

protected:
    void Awake() override;

private:
    void PlayState(const char* inName);

    std::vector<dv::Handle<dv::RectTransform>> _targetList;
    dv::Handle<dv::RectTransform> _targetRectTransform;
};

}  // namespace deepvein
