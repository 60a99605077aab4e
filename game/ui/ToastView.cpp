/*
 * Plays a toast and keeps a playing flag in the running engine's store, which ToastLayout reads
 * through IsPlaying before it sends the next one. Show sets the flag; the clip's end event, or the
 * destruction of a view that still holds a toast, clears it.
 */
#include "game/ui/ToastView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"

namespace deepvein {
namespace {
struct ToastOnScreen {
    bool Playing = false;
};

bool& Playing() {
    return dv::Engine::Current().Store<ToastOnScreen>().Playing;
}
}  // namespace

bool ToastView::IsPlaying() {
    return Playing();
}

void ToastView::Show(const ToastData& inData) {
    _currentData = inData;
    if (dv::RectTransform* title = _rtTitle.Get()) title->Owner()->SetActive(!inData.Title().empty());
    if (dv::Text* title = _txtTitle.Get()) title->Content = inData.Title();
    if (dv::Text* desc = _txtDesc.Get()) desc->Content = inData.Description();
    if (dv::Animator* animator = _animator.Get()) {
        animator->Play("Toast_Play", 0, 0);
        animator->Advance(0);
    }
    Playing() = true;
    dv::Trace::Emit("toast", {{"title", inData.Title()}, {"description", inData.Description()}});
}

void ToastView::OnEnd() {
    Playing() = false;
    _currentData.reset();
}

bool ToastView::OnAnimationEvent(std::string_view inFunctionName) {
    // The name must match the event that ToastController puts in the clip, or the flag stays set.
    if (inFunctionName != "OnEnd") return false;
    OnEnd();
    return true;
}

void ToastView::OnDestroy() {
    // A view that goes while it plays would keep every later toast waiting.
    if (_currentData) OnEnd();
}

}  // namespace deepvein
