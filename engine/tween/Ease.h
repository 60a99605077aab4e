#pragma once
// Easing curves: map a tween's linear progress 0..1 to the eased progress.
#include <cstdint>

namespace dv {

/// The shape of a tween's progress over its duration.
enum class EEase : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// How far back ease curves overshoot unless a tween says otherwise.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

/// The eased progress at linear progress inT (0..1); inOvershoot only shapes the back curves.
float Evaluate(EEase inEase, float inT, float inOvershoot = DEFAULT_OVERSHOOT);

}  // namespace dv
