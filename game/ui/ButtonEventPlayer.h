#pragma once
// Press feedback for a button or toggle: the "Pressed" and "Normal" animation
// triggers and the click sound; while one button is held, a second finger
// cannot press another (unless multi-touch is allowed).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace deepvein {

/// A sound to play: clip and bus group.
struct ButtonSoundData {
    std::string clipName = "button";
    std::string groupName = "SFX";
};

/// Added next to a button or toggle.
class ButtonEventPlayer : public dv::Component, public dv::IPointerDownHandler, public dv::IPointerUpHandler {
public:
    /// Whether every finger may press a button at once; off in a new engine.
    static bool MultiTouchEnabled();
    /// Lets every finger press a button at once, for the running engine.
    static void SetMultiTouchEnabled(bool inEnabled);
    /// Whether some button is held right now (in the running engine).
    static bool IsAnyHeld();
    /// Forgets a held button (a new scene, a test).
    static void ResetHeld() { SetHeld(false); }

    /// Sound of a button press (template).
    ButtonSoundData _buttonSoundData;
    /// Sound of a toggle press (template).
    ButtonSoundData _toggleSoundData;

    void OnPointerUp(dv::PointerEventData& inData) override;
    void OnPointerDown(dv::PointerEventData& inData) override;

protected:
    void Awake() override;
    /// Finds the animator, button, toggle and rectangle on this object.
    virtual void CacheComponents();
    void OnDisable() override;
    /// The button and the toggle that are present are both interactable and enabled.
    virtual bool IsInteractable() const;
    virtual void PlayPressedAnimation();
    virtual void PlayNormalAnimation();
    virtual void PlayButtonSound();
    virtual void PlayToggleSound();
    /// Back to scale 1.
    virtual void ResetScale();

    /// Marks or clears the held button.
    static void SetHeld(bool inHeld);
    /// Clears the held mark when this button set it.
    void ReleaseHeld();

    dv::Handle<dv::Animator> _animator;
    dv::Handle<dv::Button> _button;
    dv::Handle<dv::Toggle> _toggle;
    dv::Handle<dv::RectTransform> _rectTransform;

private:
    bool _holding = false;  // this button set the held mark
};

}  // namespace deepvein
