#pragma once
// The pictures of the popups and loading overlays, painted in code on first use.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace deepvein {

/// Art of the popup window, its buttons, the spinner and the loading curtain.
class PopupArt {
public:
    /// The ink of titles and amounts on the dark window.
    static constexpr dv::Color GOLD_INK = dv::Color::FromBytes(255, 214, 110);
    /// The ink of body text on the dark window.
    static constexpr dv::Color CREAM_INK = dv::Color::FromBytes(250, 236, 210);
    /// The window: a gold rim around dark timber (128 x 128, 36-pixel borders for sliced drawing).
    static std::shared_ptr<const dv::Sprite> Window();
    /// A raised green button face for confirming (240 x 96, sliced).
    static std::shared_ptr<const dv::Sprite> ConfirmButton();
    /// A raised stone-grey button face for closing (240 x 96, sliced).
    static std::shared_ptr<const dv::Sprite> CloseButton();
    /// A cross for the close button (48 x 48).
    static std::shared_ptr<const dv::Sprite> Cross();
    /// Eight frames of a ring of dots, the bright one a step further round in each (96 x 96).
    static const std::vector<std::shared_ptr<const dv::Sprite>>& SpinnerFrames();
    /// The curtain: the deep rock face with seams of ore, darker towards the bottom (270 x 480).
    static std::shared_ptr<const dv::Sprite> Curtain();
    /// A rounded bar (64 x 24, sliced), white so that a tint gives it its colour.
    static std::shared_ptr<const dv::Sprite> Bar();
};

}  // namespace deepvein
