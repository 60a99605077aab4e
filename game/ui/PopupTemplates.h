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
/// Where the game's logo stands on the portrait screens (720 x 1280 units): the start, the loading
/// curtain and the title share it, so cross-fades between them show one logo.
inline constexpr dv::Vector2 LOGO_MINER_AT{0, 260};
inline constexpr dv::Vector2 LOGO_MINER_SIZE{240, 300};
inline constexpr dv::Vector2 LOGO_TITLE_AT{0, 40};
inline constexpr dv::Vector2 LOGO_TITLE_BOX{660, 120};
inline constexpr float LOGO_TITLE_SIZE = 96;

/// Registers the three templates and the popups' sorting layer.
void Register();
}  // namespace PopupTemplates

}  // namespace deepvein
