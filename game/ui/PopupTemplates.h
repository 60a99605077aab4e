#pragma once
// The templates of the popup kit: "Popups/SimplePopup", "Loadings/SimpleLoading" and
// "Loadings/SceneLoading", with their open, close and curtain animations.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

namespace deepvein {

/// Lets an animator's colour curve fade an interface branch: copies its alpha to the group.
class AnimatorGroupAlpha final : public dv::Component {
public:
    dv::Handle<dv::Animator> _animator;
    dv::Handle<dv::CanvasGroup> _group;

protected:
    void LateUpdate() override;
};

namespace PopupTemplates {
/// Registers the three templates and the popups' sorting layer.
void Register();
}  // namespace PopupTemplates

}  // namespace deepvein
