/*
 * Takes a popup through a single life: open, ready, close, off the stack, callback. Open and Close
 * each take effect once, guarded by their own flags, and finish in LastOpen and LastClose, which
 * are reached from an animation event or called directly when nothing is animated. Clicks are
 * gated by the interaction group, switched off at the start of both and on again in LastOpen.
 */
#include "game/ui/Popup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupManager.h"

namespace deepvein {

void Popup::Awake() {
    dv::SceneObject* root = Owner();
    // Parts of the template may be absent. Without "Background" or its group, SetReady does
    // nothing and IsReady stays false.
    if (auto* bg = root->FindChild("Background")) {
        _bg = bg;
        _canvasGroup = bg->GetComponent<dv::CanvasGroup>();
    }
    _animator = root->GetComponentInChildren<dv::Animator>(true);
    _canvas = root->GetComponent<dv::Canvas>();
    if (auto* canvas = _canvas.Get()) canvas->SortingLayerName = _sortingLayer;
    // The clips end with these events; the animator is part of this popup's tree, so it dies with it.
    if (auto* animator = _animator.Get()) {
        animator->SetEventHandler("LastOpen", [this] { LastOpen(); });
        animator->SetEventHandler("LastClose", [this] { LastClose(); });
    }
}

int Popup::SortingOrder() const {
    const dv::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->SortingOrder : 0;
}

void Popup::SetSortingOrder(int inOrder) {
    if (auto* canvas = _canvas.Get()) canvas->SortingOrder = inOrder;
}

std::string Popup::SortingLayerName() const {
    const dv::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->SortingLayerName : std::string();
}

void Popup::SetSortingLayerName(const std::string& inName) {
    if (auto* canvas = _canvas.Get()) canvas->SortingLayerName = inName;
}

bool Popup::IsReady() const {
    const dv::CanvasGroup* group = _canvasGroup.Get();
    return group && group->Interactable;
}

void Popup::SetReady(bool inReady) {
    if (auto* group = _canvasGroup.Get()) group->Interactable = inReady;
}

void Popup::Open(Callback inCallback, std::shared_ptr<IZervPopupParam> inParam, bool isEnableOpenAnimation) {
    if (_isOpend) return;
    _isOpend = true;
    SetReady(false);
    // Stored before PrevOpen, so an override of it can already read the record with GetParam.
    _callback = std::move(inCallback);
    _param = std::move(inParam);
    PrevOpen();
    dv::Animator* animator = _animator.Get();
    if (animator && animator->Enabled() && isEnableOpenAnimation) {
        _animating = true;
        animator->Play(OpeningAnimationName.empty() ? "Open" : OpeningAnimationName, 0, 0);
    } else {
        LastOpen();
        // With the animator off, a later Close finds it disabled and also ends at once, unless
        // something enables it again.
        if (animator) animator->SetEnabled(false);
    }
    PlaySound(_openSound);
}

void Popup::LastOpen() {
    SetReady(true);
    // Runs while _animating is still true, so by default a back key or dim click arriving during
    // PostOpen is refused.
    PostOpen();
    _animating = false;
}

void Popup::Close(bool isCallbackEnabled, bool isAnimationEnabled, bool isCanceledNext,
                  Callback forceCloseCallback) {
    if (_isClosed) return;
    SetReady(false);
    dv::Animator* animator = _animator.Get();
    // The animated close relies on the clip's event to reach LastClose. With a disabled animator
    // or an inactive popup that event cannot be counted on, so the close is then finished
    // directly.
    const bool canAnimate = animator && animator->Enabled() && IsActiveAndEnabled();
    // A forced callback replaces the one given to Open, so only one of them runs; with callbacks
    // disabled both are dropped.
    if (!isCallbackEnabled)
        _callback = nullptr;
    else if (forceCloseCallback)
        _callback = std::move(forceCloseCallback);
    _animating = isAnimationEnabled;
    // Set before PrevClose, so a Close made from inside that hook returns at once.
    _isClosed = true;
    _isCanceledNext = isCanceledNext;
    PrevClose();
    if (isAnimationEnabled && canAnimate)
        animator->Play(ClosingAnimationName.empty() ? "Close" : ClosingAnimationName, 0, 0);
    else
        LastClose();
    PlaySound(_closeSound);
}

// The callback runs from a local, which keeps the function object alive for the whole call
// whatever becomes of the member meanwhile.
void Popup::LastClose() {
    PostClose();
    if (Manager) Manager->Remove(this, _isCanceledNext);
    // The popup has left the stack: a callback that opens another finds the stack without it.
    if (Callback callback = std::move(_callback)) callback(this);
}

void Popup::Exit() {
    Close(true, true, false, nullptr);
}

bool Popup::OnAndroidBackbutton() {
    // By default also refuses before Open, as _animating starts out true.
    if (Animating()) return false;
    Exit();
    return true;
}

bool Popup::OnClickedDimmed() {
    if (!_isDimmedInteractable || Animating()) return false;
    dv::Log::Info("[" + Owner()->Name() + ".OnClickedDimmed]");
    Exit();
    return true;
}

void Popup::PlaySound(std::string_view inClipNameAtGroupName) {
    if (inClipNameAtGroupName.empty()) return;
    const auto at = inClipNameAtGroupName.find('@');
    // Exactly one "@" is accepted: "popup_open@SFX" splits into clip "popup_open" and group "SFX",
    // while "a@b@c" is ignored.
    if (at == std::string_view::npos || inClipNameAtGroupName.find('@', at + 1) != std::string_view::npos)
        return;
    const std::string clip(inClipNameAtGroupName.substr(0, at));
    const std::string group(inClipNameAtGroupName.substr(at + 1));
    if (clip.empty() || group.empty()) return;
    // Goes through the virtual overload, so a derived popup can redirect the open and close sounds
    // in one place.
    PlaySound(clip, group);
}

void Popup::PlaySound(const std::string& inClip, const std::string& inGroup) {
    if (auto* sound = SoundManager::Instance()) sound->Play(inClip, inGroup);
}

}  // namespace deepvein
