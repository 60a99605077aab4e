/*
 * Gives a button or toggle its press feedback and lets one press at a time through. A press passes
 * two gates, the held mark and the interactable check, then takes the mark, sets the animator's
 * trigger and plays the sound. The mark lives in the engine's store and is shared by all
 * instances, while _holding records on each instance whether it took the mark, so a release or a
 * disable gives back only its own.
 */
#include "game/ui/ButtonEventPlayer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/sound/SoundManager.h"

namespace deepvein {
namespace {
// The running engine's: a button held when an engine goes is not held in the next.
struct Presses {
    bool MultiTouch = false;
    bool Held = false;
};

Presses& CurrentPresses() {
    return dv::Engine::Current().Store<Presses>();
}
}  // namespace

bool ButtonEventPlayer::MultiTouchEnabled() {
    return CurrentPresses().MultiTouch;
}

void ButtonEventPlayer::SetMultiTouchEnabled(bool inEnabled) {
    CurrentPresses().MultiTouch = inEnabled;
}

bool ButtonEventPlayer::IsAnyHeld() {
    return CurrentPresses().Held;
}

void ButtonEventPlayer::SetHeld(bool inHeld) {
    CurrentPresses().Held = inHeld;
}

void ButtonEventPlayer::Awake() {
    CacheComponents();
}

void ButtonEventPlayer::CacheComponents() {
    dv::SceneObject* owner = Owner();
    _animator = owner->GetComponent<dv::Animator>();
    _button = owner->GetComponent<dv::Button>();
    _toggle = owner->GetComponent<dv::Toggle>();
    _rectTransform = owner->GetComponent<dv::RectTransform>();
}

void ButtonEventPlayer::OnPointerDown(dv::PointerEventData& /*inData*/) {
    // A refused press does not touch _holding, so the pointer-up of a button that never took the
    // mark cannot clear another's.
    if (!MultiTouchEnabled() && IsAnyHeld()) return;
    if (!IsInteractable()) return;
    SetHeld(true);
    _holding = true;
    PlayPressedAnimation();
    PlayButtonSound();
}

void ButtonEventPlayer::OnPointerUp(dv::PointerEventData& /*inData*/) {
    // The held mark goes with the finger even when the press made the button
    // non-interactable (a greyed twin, a spent activation), or no button could be pressed again.
    ReleaseHeld();
    if (!IsInteractable()) return;
    PlayNormalAnimation();
}

void ButtonEventPlayer::ReleaseHeld() {
    if (!_holding) return;
    _holding = false;
    SetHeld(false);
}

// An object disabled in mid-press may get no pointer-up; a mark left set would block the other
// buttons while multi-touch is off.
void ButtonEventPlayer::OnDisable() {
    ReleaseHeld();
    ResetScale();
}

// A missing component does not block: with neither a button nor a toggle the answer is true.
bool ButtonEventPlayer::IsInteractable() const {
    if (const dv::Button* button = _button.Get(); button && !(button->IsInteractable() && button->Enabled()))
        return false;
    if (const dv::Toggle* toggle = _toggle.Get(); toggle && !(toggle->IsInteractable() && toggle->Enabled()))
        return false;
    return true;
}

void ButtonEventPlayer::PlayPressedAnimation() {
    if (dv::Animator* animator = _animator.Get()) {
        // The opposite trigger is cleared first so that a quick release and press do not leave
        // both pending.
        animator->ResetTrigger("Normal");
        animator->SetTrigger("Pressed");
    }
}

void ButtonEventPlayer::PlayNormalAnimation() {
    if (dv::Animator* animator = _animator.Get()) {
        animator->ResetTrigger("Pressed");
        animator->SetTrigger("Normal");
    }
}

void ButtonEventPlayer::PlayButtonSound() {
    if (_buttonSoundData.clipName.empty() && _buttonSoundData.groupName.empty()) return;
    std::string group = _buttonSoundData.groupName;
    // Upper-cased so that "Sfx" and "SFX" name the same group; the clip name goes as written.
    // std::toupper is undefined for negative values, hence the unsigned char.
    std::transform(group.begin(), group.end(), group.begin(),
                   [](unsigned char inC) { return static_cast<char>(std::toupper(inC)); });
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(_buttonSoundData.clipName, group);
}

void ButtonEventPlayer::PlayToggleSound() {
    if (_toggleSoundData.clipName.empty() && _toggleSoundData.groupName.empty()) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play(_toggleSoundData.clipName, _toggleSoundData.groupName);
}

void ButtonEventPlayer::ResetScale() {
    Owner()->SetLocalScale({1, 1, 1});
}

}  // namespace deepvein
