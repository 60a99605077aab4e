#include "engine/core/Clock.h"

namespace dv {

RealClock::RealClock() : _start(std::chrono::steady_clock::now()), _last(_start) {}

double RealClock::BeginFrame() {
    auto now = std::chrono::steady_clock::now();
    double delta = std::chrono::duration<double>(now - _last).count();
    _last = now;
    if (_first) {
        _first = false;
        return 0.0;
    }
    return delta;
}

double RealClock::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

}  // namespace dv
