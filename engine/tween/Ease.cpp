/*
 * Maps linear progress to eased progress with one switch over the curve kinds and two helpers for
 * the bounce and elastic shapes. It keeps no state, so equal inputs give equal results. Input is
 * clamped to 0..1, but back and elastic results may leave that range, and code that applies them
 * must cope with it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace dv {
namespace {

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Moves t to the middle of this arc, whose lowest value is then 0.75; the later arcs dip
        // less, to 0.9375 and 0.984375.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// An elastic swing of amplitude 1 and period 0.3 of the duration.
float Elastic(float t) {
    constexpr float period = 0.3f;
    // A quarter-period shift puts the sine at -1 when t is 1, so the swing ends exactly on 1.
    constexpr float s = period / 4;
    return -(std::pow(2.f, 10 * (t - 1)) * std::sin((t - 1 - s) * (2 * Mathf::PI) / period));
}

}  // namespace

float Evaluate(EEase inEase, float inT, float inOvershoot) {
    // Besides bounding the curves, this keeps the square roots of the circular ones from going
    // negative.
    const float t = std::clamp(inT, 0.f, 1.f);
    const float s = inOvershoot;
    constexpr float HALF_PI = Mathf::PI / 2;
    switch (inEase) {
        case EEase::Linear:
            return t;
        case EEase::InSine:
            return 1 - std::cos(t * HALF_PI);
        case EEase::OutSine:
            return std::sin(t * HALF_PI);
        case EEase::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1);
        case EEase::InQuad:
            return t * t;
        case EEase::OutQuad:
            return t * (2 - t);
        case EEase::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case EEase::InCubic:
            return t * t * t;
        case EEase::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case EEase::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case EEase::InQuart:
            return std::pow(t, 4.f);
        case EEase::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case EEase::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case EEase::InQuint:
            return std::pow(t, 5.f);
        case EEase::OutQuint:
            return 1 - std::pow(1 - t, 5.f);
        case EEase::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        case EEase::InExpo:
            // The formula alone gives 2^-10, about 0.001, at t = 0, so the end is returned
            // exactly; the other exponential and elastic curves treat their ends likewise.
            return t == 0 ? 0 : std::pow(2.f, 10 * (t - 1));
        case EEase::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case EEase::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case EEase::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case EEase::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EEase::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case EEase::InElastic:
            if (t == 0 || t == 1) return t;
            return Elastic(t);
        case EEase::OutElastic:
            if (t == 0 || t == 1) return t;
            return 1 - Elastic(1 - t);
        case EEase::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? Elastic(2 * t) / 2 : 1 - Elastic(2 - 2 * t) / 2;
        case EEase::InBack:
            // Dips below zero first: with the default overshoot, t = 0.3 gives about -0.08.
            return t * t * ((s + 1) * t - s);
        case EEase::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case EEase::InOutBack: {
            const float k = s * 1.525f;
            if (t < 0.5f) return (std::pow(2 * t, 2.f) * ((k + 1) * 2 * t - k)) / 2;
            return (std::pow(2 * t - 2, 2.f) * ((k + 1) * (t * 2 - 2) + k) + 2) / 2;
        }
        case EEase::InBounce:
            // The out curve played backwards and upside down, so the small bounces come first.
            return 1 - OutBounce(1 - t);
        case EEase::OutBounce:
            return OutBounce(t);
        case EEase::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

}  // namespace dv
