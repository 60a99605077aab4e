#pragma once
// Foreman stamps on a wall clock that runs with the engine's game time from a
// chosen UTC start, the way a headless run started with --now sees it.
#include <functional>
#include <utility>

#include "engine/core/Time.h"
#include "game/records/LocalUserFacilityForeman.h"

namespace deepvein::test {

/// Installs the clock for its lifetime; the clock it replaced comes back after.
class SimulatedWallClock {
public:
    /// 2026-12-30 10:00:00 UTC.
    static constexpr double DEFAULT_START = 1'798'624'800;

    explicit SimulatedWallClock(double inStart = DEFAULT_START)
        : _previous(LocalUserFacilityForeman::SetClockSource(nullptr)) {
        SetStart(inStart);
    }
    ~SimulatedWallClock() { LocalUserFacilityForeman::SetClockSource(std::move(_previous)); }
    SimulatedWallClock(const SimulatedWallClock&) = delete;
    SimulatedWallClock& operator=(const SimulatedWallClock&) = delete;

    /// A new launch: the wall clock reads inStart when the game clock reads 0.
    void SetStart(double inStart) {
        _start = inStart;
        LocalUserFacilityForeman::SetClockSource([inStart] { return inStart + dv::Time::GameTime(); });
    }
    double Start() const { return _start; }

private:
    std::function<double()> _previous;
    double _start = 0;
};

}  // namespace deepvein::test
