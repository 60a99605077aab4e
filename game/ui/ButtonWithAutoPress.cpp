/*
 * Turns a hold into repeated clicks: pointer-down arms it, and Update, not the pointer handlers,
 * raises them. The first Update after the press clicks at once; later ones add up unscaled time,
 * so a paused or slowed game clock does not change the pace.
 */
#include "game/ui/ButtonWithAutoPress.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace deepvein {

void ButtonWithAutoPress::OnPointerDown(dv::PointerEventData& inData) {
    if (!IsInteractable()) return;
    _pressDeltaTime = 0;
    _autoClickEnabled = true;
    _firstClickPerformed = false;
    _pointerUpThisFrame = false;
    ButtonEventPlayer::OnPointerDown(inData);
    ShowPressed(true);
}

void ButtonWithAutoPress::OnPointerUp(dv::PointerEventData& inData) {
    ReleaseHeld();
    if (!IsInteractable()) return;
    _autoClickEnabled = false;
    _pointerUpThisFrame = true;
    _pressDeltaTime = 0;
    ShowPressed(false);
    PlayNormalAnimation();
    // The hold already clicked; the button's own click on release would be one too many.
    inData.EligibleForClick = false;
}

void ButtonWithAutoPress::Update() {
    if (!IsInteractable()) return;
    if (_pointerUpThisFrame) {
        _pointerUpThisFrame = false;
        return;
    }
    if (_autoClickEnabled) {
        if (!_firstClickPerformed) {
            _firstClickPerformed = true;
            PerformClick();
            return;
        }
        _pressDeltaTime += dv::Time::UnscaledDeltaTime();
        if (_pressDeltaTime >= _autoClickInterval) {
            PerformClick();
            // Time past the interval is dropped: at interval 1 with frames of 0.4 s the sum goes
            // 0.4, 0.8, 1.2, clicks and restarts at 0. One long frame therefore gives one click,
            // not several.
            _pressDeltaTime = 0;
        }
    } else if (_isInPressedState) {
        ShowPressed(false);
    }
}

void ButtonWithAutoPress::PerformClick() {
    if (_pointerUpThisFrame || !IsInteractable()) return;
    ShowPressed(true);
    PlayButtonSound();
    if (dv::Button* button = _button.Get()) button->OnClick.Raise();
}

void ButtonWithAutoPress::ShowPressed(bool inPressed) {
    // Acts only on a change, so the repeated clicks of a hold do not set the trigger again.
    if (_isInPressedState == inPressed) return;
    _isInPressedState = inPressed;
    if (inPressed)
        PlayPressedAnimation();
    else
        PlayNormalAnimation();
}

void ButtonWithAutoPress::OnDisable() {
    ButtonEventPlayer::OnDisable();
    _pressDeltaTime = 0;
    _autoClickEnabled = false;
    _firstClickPerformed = false;
    // Cleared directly, not through ShowPressed, so disabling sets no animator trigger.
    _isInPressedState = false;
    _pointerUpThisFrame = false;
}

}  // namespace deepvein
