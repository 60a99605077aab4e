#pragma once
// The templates of the popup kit: "Popups/SimplePopup", "Loadings/SimpleLoading" and
// "Loadings/SceneLoading", with their open, close and curtain animations.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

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

/// The frame of a screen-sized popup: a hidden root named inName with its own canvas on the popup
/// layer (720 x 1280 units), the group that tells when it is ready, and the framed window of
/// inSize centred on it, which is returned (the root is its grandparent).
dv::SceneObject* PopupFrame(const std::string& inName, dv::SceneObject* inParent, dv::Vector2 inSize);
/// The round close button with its cross, at inAt in the window.
dv::Button* CloseButton(dv::SceneObject* inWindow, dv::Vector2 inAt);

/// Registers the three templates and the popups' sorting layer.
void Register();
}  // namespace PopupTemplates

}  // namespace deepvein
