#pragma once
// Pictures of the interface kit, painted in code in the style of the game's art
// (dark wood-brown panels, warm gold accents, thick dark outlines).
#include <memory>

#include "engine/render/Texture.h"

namespace deepvein {

/// The UI kit's pictures; each is painted once and shared.
class UiArt {
public:
    /// The toast's banner: a dark rounded plate with a gold rim (sliced, 128 x 64, 24-pixel borders).
    static std::shared_ptr<const dv::Sprite> Toast();
    /// The round coin badge shown at the toast's left (64 x 64).
    static std::shared_ptr<const dv::Sprite> ToastIcon();
    /// The gauge's trough: a sunken dark bar (sliced, 64 x 24, 10-pixel side borders).
    static std::shared_ptr<const dv::Sprite> GaugeFrame();
    /// The gauge's fill: a light bar with a shine, to be tinted (sliced, 64 x 16, 7-pixel side borders).
    static std::shared_ptr<const dv::Sprite> GaugeFill();
    /// The greyed twin of the kit's button face: the same shape in stone greys (sliced like Art::Button).
    static std::shared_ptr<const dv::Sprite> DisabledButton();
    /// A pointing hand, finger up, pivot at the fingertip (about 72 x 88).
    static std::shared_ptr<const dv::Sprite> Hand();
    /// A small round badge of a foreman's helmet, for the panel's rank line (48 x 48).
    static std::shared_ptr<const dv::Sprite> ForemanBadge();
    /// A green arrow pointing up with a dark outline, that reads on sky and rock alike (32 x 32).
    static std::shared_ptr<const dv::Sprite> UpArrow();
};

}  // namespace deepvein
