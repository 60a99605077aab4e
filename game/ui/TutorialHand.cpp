/*
 * Plays one of five looping taps and switches the hand and its listed targets on or off together.
 * Each pose goes through PlayState, whose names must exist in HandController. Targets stay listed
 * after hiding, until ClearTargetList.
 */
#include "game/ui/TutorialHand.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace deepvein {

void TutorialHand::Awake() {
    // A handle set by the template wins; the search among the children is only the fallback.
    if (!_animator) _animator = Owner()->GetComponentInChildren<dv::Animator>(true);
}

void TutorialHand::PlayState(const char* inName) {
    if (dv::Animator* animator = _animator.Get()) {
        animator->Play(inName, 0, 0);
        animator->Advance(0);
    }
}

void TutorialHand::CenterPlay() {
    PlayState("CENTER");
}
void TutorialHand::LeftPlay() {
    PlayState("LEFT");
}
void TutorialHand::RightPlay() {
    PlayState("RIGHT");
}
void TutorialHand::UpPlay() {
    PlayState("UP");
}
void TutorialHand::DownPlay() {
    PlayState("DOWN");
}
void TutorialHand::HideIdle() {
    PlayState(HIDE_IDLE);
}

void TutorialHand::SetTargetList(dv::RectTransform* inRect) {
    _targetList.emplace_back(inRect);
}

void TutorialHand::ClearTargetList() {
    _targetList.clear();
}

void TutorialHand::SetVisible(bool inVisible) {
    for (const auto& handle : _targetList) {
        dv::RectTransform* target = handle.Get();
        // An entry that resolves to null is skipped, though GetTargetListCount still counts it.
        if (!target) continue;
        if (dv::Canvas* canvas = target->Owner()->GetComponent<dv::Canvas>()) {
            // Lifted: its own canvas draws on the top layer, above everything else.
            if (inVisible) {
                canvas->SortingLayerName = "UI";
                canvas->SortingOrder = 999;
            }
            if (_toActive) canvas->Owner()->SetActive(inVisible);
            // A target without a canvas of its own is not recorded, so GetRectTransform keeps its
            // earlier value.
            if (inVisible) _targetRectTransform = target;
        } else if (_toActive) {
            target->Owner()->SetActive(inVisible);
        }
    }
    if (inVisible) CenterPlay();
    Owner()->SetActive(inVisible);
}

}  // namespace deepvein
