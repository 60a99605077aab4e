#include "engine/core/Clock.h"

#include <ctime>

namespace dv {

std::chrono::system_clock::time_point SystemUtcNow() {
    return std::chrono::system_clock::now();
}

std::chrono::seconds LocalUtcOffset(std::chrono::system_clock::time_point inAt) {
    const std::time_t t = std::chrono::system_clock::to_time_t(inAt);
    std::tm local{};
    std::tm utc{};
    // The reentrant forms: nothing else may change the shared results under us.
    localtime_r(&t, &local);
    gmtime_r(&t, &utc);
    // Both broken-down times read back as if they were local: their difference is the offset.
    local.tm_isdst = 0;
    utc.tm_isdst = 0;
    return std::chrono::seconds(
        static_cast<std::int64_t>(std::difftime(std::mktime(&local), std::mktime(&utc))));
}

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
