#pragma once
// Critically damped approach of a value to a target, stable for any frame
// length (the usual polynomial fit of exp(-x)). Cameras follow with it.
#include <algorithm>
#include <limits>

namespace dv {

/// Moves inCurrent toward inTarget; ioVelocity carries the state between calls.
/// inMaxSpeed limits the speed; infinity means no limit.
inline float SmoothDamp(float inCurrent, float inTarget, float& ioVelocity, float inSmoothTime, float inDeltaTime,
                        float inMaxSpeed = std::numeric_limits<float>::infinity()) {
    const float smoothTime = std::max(0.0001f, inSmoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * inDeltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = inMaxSpeed * smoothTime;
    const float change = std::clamp(inCurrent - inTarget, -maxChange, maxChange);
    const float target = inCurrent - change;
    const float temp = (ioVelocity + omega * change) * inDeltaTime;
    ioVelocity = (ioVelocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot: arriving past the target stops there.
    if ((inTarget - inCurrent > 0.f) == (result > inTarget)) {
        result = inTarget;
        ioVelocity = 0.f;
    }
    return result;
}

}  // namespace dv
