/*
 * Polls the flag once a frame; a signal already pending ends the wait without a frame passing, and
 * is consumed.
 */
#include "game/common/WaitForSignal.h"

#include "engine/core/Time.h"

namespace deepvein {

dv::Routine WaitForSignal::Wait(float inTimeout) {
    float elapsed = 0;
    while (_signal == NONE && (inTimeout <= 0 || !(elapsed > inTimeout))) {
        co_await dv::NextFrame{};
        elapsed += dv::Time::DeltaTime();
    }
    _prevSignal = _signal;
    _signal = NONE;
}

}  // namespace deepvein
